#pragma once
#include <string>
#include <string_view>

namespace kobri {

class Player;
class ScriptError;

// Handles one script line: comment, text, ";" or command.
void DispatchLine(Player& player, const std::u16string& line);

// Argument k (from 0) of a command line, variables replaced and the first
// "^" turned into ":". Never fails.
std::u16string GetArgument(Player& player, std::u16string_view line, int k);

enum class ErrorChoice { Retry, Ignore };
// Shows the Abort/Retry/Ignore dialog for a fault; Abort ends the program
// and does not return.
ErrorChoice ErrorDialog(Player& player, const ScriptError& error);

// Runs a step under the error dialog: Retry runs it again, Ignore gives up.
// Returns whether the step completed.
template <typename Step>
bool RunWithErrorDialog(Player& player, Step&& step);

// Runs the body of an input handler, which must not throw into the host's
// event loop: a script error it raises reaches the error dialog as any
// script error does, in every host; a stop raised by the host (the test
// host ends runs this way) is dropped, and the host raises it again once
// the handler has returned.
template <typename Body>
void RunInputHandler(Player& player, Body&& body) noexcept;

}  // namespace kobri

#include "platform/host.h"
#include "platform/script_error.h"

namespace kobri {

template <typename Step>
bool RunWithErrorDialog(Player& player, Step&& step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const ScriptError& error) {
            if (ErrorDialog(player, error) == ErrorChoice::Ignore) return false;
        }
    }
}

template <typename Body>
void RunInputHandler(Player& player, Body&& body) noexcept {
    try {
        RunWithErrorDialog(player, body);
    } catch (const RunInterrupted&) {
    }
}

}  // namespace kobri
