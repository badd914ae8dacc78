#pragma once
// The save file: both flag tables as 200 text lines, each ended by CR LF.
// Lines 1-51 hold Flag 0..50, 52-102 StrFlag 0..50, 103-151 Flag 51..99 and
// 152-200 StrFlag 51..99. A numeric line is NumberText of the value and one
// blank, with more digits where NumberText's 15 would not read back to the
// same value; a text line is the string flag as it is.

#include <string>
#include <string_view>

#include "player/engine/flag_state.h"

namespace kobri {

inline constexpr int kSaveLineCount = 200;

// The bytes of a save file. They are CP932; when a string flag holds a
// character CP932 cannot carry, the whole file is UTF-8 with a BOM instead.
std::string FormatSaveFile(const FlagState& flags);

// Reads save-file bytes into the tables in file order: UTF-8 when they start
// with a BOM, CP932 otherwise; CR LF, LF or a lone CR end a line. Stops at
// the first line that cannot be read as its kind, or at the end of the
// bytes; the values read until then stay in flags, the others keep theirs.
// Returns how many values were read (200 for a whole file).
int ReadSaveFile(std::string_view bytes, FlagState& flags);

}  // namespace kobri
