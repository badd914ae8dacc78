#pragma once
// Reading the archive index the way the player does: find the begin marker
// from the scan start, take the 10240-byte block from its "!", find the end
// marker in it, and look names up among its "!"-separated tokens. The pure
// parts take texts; ReadIndexBlock takes any stream, so that the same code
// reads a program file and a fuzzer's bytes.

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobri {

// The complete tokens of text: the texts between successive "!".
std::vector<std::string_view> IndexTokens(std::string_view text);

// Token k as IndexToken gives it, from the list IndexTokens made: past the
// last token, the last one; empty when there is none.
std::string_view TokenAt(const std::vector<std::string_view>& tokens, size_t k);

struct IndexBlock {
    std::string text;       // starts with the begin marker's "!"
    int64_t dataStart = 0;  // file offset of the byte after the end marker
};

enum class IndexProblem { None, NoBeginMarker, NoEndMarker };

struct IndexRead {
    IndexProblem problem = IndexProblem::None;
    IndexBlock block;  // valid when problem is None
};

// Scans in from scanStart (exact letter case) for the begin marker and
// reads the block after it; reads the stream at most once to its end.
IndexRead ReadIndexBlock(std::istream& in, int64_t scanStart);

// The block read at blockOffset (the offset of its first byte, the "!"):
// where the stored data starts, when the end marker lies inside it.
std::optional<int64_t> DataStartOf(std::string_view block, int64_t blockOffset);

struct EntryLookup {
    bool found = false;
    bool damaged = false;  // a number in the index cannot be read
    double position = 0;   // DataStart + the entry's offset token
    double size = 0;       // the entry's size token
    size_t token = 0;      // the matching token, as the index spells the name
};

// The player's lookup: tokens 1 to 3N + 1 compared with name without regard
// to letter case, the first match wins; its next two tokens are the size
// and the offset. Numbers are read leniently.
EntryLookup LookUpEntry(std::string_view indexText, int64_t dataStart, std::string_view name);

}  // namespace kobri
