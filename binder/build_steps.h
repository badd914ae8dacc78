#pragma once
// Runs a step of the project build under the error dialog.

#include <stdexcept>
#include <string>

#include "archive/archive_file.h"
#include "binder/build_view.h"

namespace kobri::binder {

// Thrown when the user answers Abort; the operation that runs the step
// catches it and ends.
struct BuildAborted {};

// A failure of a step that is not a file operation.
class StepFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs step until it succeeds (true), is skipped by Ignore (false) or the
// user aborts (BuildAborted).
template <typename Step>
bool RunStep(BuildView& view, const std::string& context, Step&& step) {
    for (;;) {
        std::string description;
        try {
            step();
            return true;
        } catch (const ArchiveFileError& e) {
            description = e.what();
        } catch (const StepFailure& e) {
            description = e.what();
        }
        switch (view.AskAboutFailure(description, context)) {
            case StepAnswer::Retry:
                continue;
            case StepAnswer::Ignore:
                return false;
            case StepAnswer::Abort:
                throw BuildAborted{};
        }
    }
}

}  // namespace kobri::binder
