#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kobri {

class Player;

// Splits script bytes into lines: CR LF, a lone CR and (for scripts written
// on Linux) a lone LF end a line; a last line without an end counts.
std::vector<std::u16string> SplitScriptLines(std::string_view bytes);

// Loads a script into the table, appends the end sentinels and requests a
// jump to target. Throws ScriptError when the file cannot be read or is too
// long for the table.
void LoadScript(Player& player, const std::u16string& name, double target);

// Sets CurrentLine from a line index (5000 or less) or a label number.
void JumpTo(Player& player, double target);

// The highest index in 0..5000 whose line contains mark and ends with the
// four-character key, or -1. Labels and loop starts are found this way.
int LastMarkedLine(const Player& player, std::u16string_view mark, std::u16string_view key);

// Runs the script from its first line; returns once execution has passed
// line 5000.
void RunScript(Player& player);

}  // namespace kobri
