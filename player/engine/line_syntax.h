#pragma once
// The syntax of one script line, as pure functions of its text: what kind
// of line it is, which command of the table it selects and what its
// arguments say as written. The dispatcher runs lines by these rules; the
// author tools read scripts by the same ones.

#include <string_view>

#include "player/engine/command_table.h"

namespace kobri {

enum class LineKind {
    Empty,      // nothing happens
    Comment,    // starts with "//"
    EmptyText,  // exactly ";": an empty piece of text
    Text,       // no "<": a plain text line
    Command,    // holds "<": runs the command FindCommand selects, if any
};

LineKind ClassifyLine(std::u16string_view line);

// The command a line selects: the first keyword of the command table found
// anywhere in it, or none.
const CommandEntry* FindCommand(std::u16string_view line);

// Argument k (from 0) as written: the text between colon k+1 and colon
// k+2 of the whole line. When the line has too few colons for it to be
// closed, the reader takes the last complete argument instead (empty text
// when the line has fewer than two colons), and closed is false.
struct ArgumentSlice {
    std::u16string_view text;
    bool closed = true;
};
ArgumentSlice SliceArgument(std::u16string_view line, int k);

}  // namespace kobri
