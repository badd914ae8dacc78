#pragma once
// What the project build reports to: the log window in kobribind, standard
// output in kobri-pack. Every failing step goes through AskAboutFailure,
// whose answer decides whether the step is tried again, skipped, or the
// build ends.

#include <string>
#include <vector>

namespace kobri::binder {

enum class StepAnswer { Abort, Retry, Ignore };

class BuildView {
  public:
    virtual ~BuildView() = default;
    // Shows the log, with an empty file list, as a project build starts.
    virtual void BeginBuild() {}
    // Empties the log (the super compile starts with an empty log).
    virtual void ClearLog() {}
    // The build's file list: the copies in the work folder, in build order.
    virtual void ShowFileList(const std::vector<std::string>&) {}
    // One log entry; text may hold CR LF.
    virtual void LogLine(const std::string& text) = 0;
    // The error dialog: the description of the failure, then context.
    virtual StepAnswer AskAboutFailure(const std::string& description,
                                       const std::string& context) = 0;
    // A message box with an OK button and the binder's title; the build
    // stops after it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Lets window events run once. False when the binder is ending: the
    // build then stops as on Abort.
    virtual bool YieldOnce() { return true; }
    virtual void Beep() {}
};

}  // namespace kobri::binder
