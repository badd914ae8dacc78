#pragma once
// The binder's own reader of a bound game ("ディスコンパイル"): it scans from a
// fixed position, ignores letter case in the markers, reads only the first
// 99 bytes of the index after the count's blank, and matches names by
// containment. It copies an entry out as stored (still disguised), in
// pieces of 100 bytes.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "binder/compile.h"

namespace kobri::binder {

// The text between the (k+1)-th and (k+2)-th "!" of text; the last complete
// token when there are fewer, empty text when text holds fewer than two.
std::string BinderToken(std::string_view text, int k);

struct StoredEntryLookup {
    bool beginFound = false;
    bool endFound = false;
    bool matched = false;
    int64_t position = 0;  // DataStart + the matched entry's offset
    double size = 0;       // the matched entry's size
};

// Scans bound from scanStart for the index and the entry whose name (or any
// token) contains name, letter case ignored. Reads to the end of the stream
// at most once.
StoredEntryLookup FindStoredEntry(std::istream& bound, int64_t scanStart, std::string_view name);

// Writes ceil(size / 100) * 100 bytes from position of boundPath to
// outputPath (fewer where the bound file ends first), replacing its
// content.
void CopyStoredEntry(const std::string& boundPath, int64_t position, double size,
                     const std::string& outputPath);

// "ディスコンパイル": copies the entry named entryName out of
// appFolder/boundName into appFolder/entryName. Every failure is shown.
// Returns true when a file was written.
bool Unbind(const std::string& appFolder, const std::string& boundName,
            const std::string& entryName, CompileView& view);

}  // namespace kobri::binder
