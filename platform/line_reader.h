#pragma once
// Reading a text file only as far as its format goes: a save holds 200
// lines and a script at most 5001, so the bytes after them are never read,
// however large the file is. A line that never ends is cut off as well.

#include <cstddef>
#include <string>

namespace kobri {

enum class LineReadStatus {
    Ok,
    CannotOpen,  // missing, a folder, or not readable
    ReadError,   // failed part-way; the bytes read until then are kept
    TooLong,     // the lines asked for run past maxBytes; the whole lines
                 // before that point are kept
};

// No script or save a game writes comes near this; the lines of a file are
// refused beyond it rather than read into memory.
inline constexpr size_t kMaxLeadingLinesBytes = size_t{64} << 20;

// Reads the file from its start up to and including the end of its
// lineCount-th line, or the whole file when it has fewer lines. A line ends
// at CR LF, a lone CR or a lone LF (a CR LF split by the cut keeps only its
// CR, which ends the line all the same). Never reads more than maxBytes.
LineReadStatus ReadLeadingLines(const std::string& path, size_t lineCount, std::string& bytes,
                                size_t maxBytes = kMaxLeadingLinesBytes);

}  // namespace kobri
