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

}  // namespace kobri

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

}  // namespace kobri
