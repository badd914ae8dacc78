#pragma once
// A script's lines read for an editor: which command a line runs and where
// its keyword and arguments are written, what an argument means, which
// lines are labels and loop starts, and where a jump lands. The rules are
// the engine's (line_syntax.h, JumpDestination) and the checker's argument
// roles; this only adds where things stand in the line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine/command_table.h"
#include "tools/check/command_roles.h"

namespace kobri::lsp {

// The command a line runs and where its keyword stands: the first place
// the keyword occurs, as the dispatcher finds it.
struct CommandAt {
    const CommandEntry* entry = nullptr;
    size_t keywordStart = 0;
    size_t keywordEnd = 0;
};
std::optional<CommandAt> CommandOf(std::u16string_view line);

// Argument k as written: the code units between colon k+1 and colon k+2 of
// the line. None when the line has no closing colon for it.
struct ArgumentSpan {
    int index = 0;
    size_t start = 0;
    size_t end = 0;
    std::u16string_view text(std::u16string_view line) const {
        return line.substr(start, end - start);
    }
};
std::optional<ArgumentSpan> ArgumentSpanOf(std::u16string_view line, int k);

// The argument a cursor at offset is in: after colon k+1 and up to colon
// k+2 (or the end of the line when that colon is not written yet).
std::optional<ArgumentSpan> ArgumentAt(std::u16string_view line, size_t offset);

std::optional<check::ArgRole> RoleOf(const CommandEntry& entry, int k);
bool IsJumpRole(check::ArgRole role);
bool IsFileRole(check::ArgRole role);

// The number an argument holds as the player reads it, when it holds no
// variable (whose value is known only when the line runs).
std::optional<double> ArgumentNumber(std::u16string_view written);
// The text an argument passes, when it holds no variable.
std::optional<std::u16string> ArgumentText(std::u16string_view written);

// A line that a label jump can land on: it holds "//" and ends in four
// digits. Its number is what a script writes to jump there: the digits it
// ends with when they make a label number (above 5000), else 1 and its
// last four digits.
struct Label {
    int line = 0;
    std::u16string number;
};
std::vector<Label> Labels(std::span<const std::u16string> lines);
std::optional<Label> LabelOfLine(std::span<const std::u16string> lines, int line);

// Lines that hold "<BeginLoop".
std::vector<int> LoopStarts(std::span<const std::u16string> lines);

// Where a jump to target lands, as the engine's JumpDestination finds it:
// a line index (-1 and past the end included), or none for a label no line
// answers or a number the player cannot convert.
std::optional<int> Destination(std::span<const std::u16string> lines, double target);

// A %...% reference around a cursor, as the engine replaces it.
struct Reference {
    size_t start = 0;
    size_t end = 0;
    std::u16string name;  // "Flag", "StrFlag", "MouseX" ...
    int index = -1;       // the flag index of Flag and StrFlag; -1 when it names none
};
std::optional<Reference> ReferenceAt(std::u16string_view line, size_t offset);

}  // namespace kobri::lsp
