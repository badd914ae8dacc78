#pragma once
#include <cstdint>
#include <optional>
#include <span>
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

// Where a jump to target leads in a script table: the line index itself
// (5000 or less, through ToInt16, which may throw an overflow), or the
// label line found for a label number; no value when no label line
// answers, and the jump then has no effect.
std::optional<int16_t> JumpDestination(std::span<const std::u16string> lines, double target);

// Labels and loop starts are lines that contain a mark ("//" or
// "<BeginLoop") and end with a four-character key.
bool IsMarkedLine(std::u16string_view line, std::u16string_view mark, std::u16string_view key);
// The highest index in 0..5000 (and within lines) of a marked line, or -1.
int LastMarkedLine(std::span<const std::u16string> lines, std::u16string_view mark,
                   std::u16string_view key);
int LastMarkedLine(const Player& player, std::u16string_view mark, std::u16string_view key);

// The key of a label number: the last four characters of NumberText, so
// that 10001 and 20001 are found by the same lines ending in "0001".
std::u16string LabelKey(double target);
// The key <EndLoop finds its <BeginLoop by: the last four characters of
// "00" + id + ":>" (id 5 gives "05:>", id 123 gives "23:>").
std::u16string LoopKey(double id);

// The execution loop's defaults: text area 0, 0, 480, 640, window size
// 640 x 480, no pending text position, <PosInit>, CurrentLine -1 and the
// choice-menu position 20, 20, 3.
void SetRunDefaults(Player& player);
// Runs the script table from line CurrentLine + 1 (a restored state goes on
// where it was taken); returns once execution has passed line 5000.
void RunFromCurrentLine(Player& player);
// Both: the script from its first line.
void RunScript(Player& player);

}  // namespace kobri
