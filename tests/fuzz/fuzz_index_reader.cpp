// The index readers of bound games on any bytes: the player's (marker scan,
// block, tokens, entry lookup) and the binder's unbind reader, each checked
// against a plain byte-at-a-time reading of the same rules.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "archive/bound_format.h"
#include "archive/index_reader.h"
#include "binder/unbind.h"

namespace {

using namespace kobri;

void Check(bool condition) {
    if (!condition) std::abort();
}

// IndexToken as its definition says: between the (k+1)-th and (k+2)-th "!".
std::string ReferenceToken(std::string_view text, size_t k) {
    std::vector<size_t> bangs;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '!') bangs.push_back(i);
    if (bangs.size() < 2) return std::string();
    size_t first = k;
    if (bangs.size() < first + 2) first = bangs.size() - 2;
    return std::string(text.substr(bangs[first] + 1, bangs[first + 1] - bangs[first] - 1));
}

// The player's scan, one byte at a time, keeping the last 28 bytes.
int64_t ReferenceMarkerEnd(std::string_view file, int64_t scanStart) {
    std::string window;
    for (int64_t i = std::max<int64_t>(scanStart, 0); i < static_cast<int64_t>(file.size()); ++i) {
        window.push_back(file[static_cast<size_t>(i)]);
        if (window.size() > kBeginMarker.size()) window.erase(0, 1);
        if (window == kBeginMarker) return i;
    }
    return -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The unbind scan, one byte at a time: the result is where the first end
// marker after the scan start ends, and whether a begin marker came first.
struct ReferenceUnbind {
    bool beginFound = false;
    bool endFound = false;
    int64_t dataStart = 0;
};
ReferenceUnbind ReferenceUnbindScan(std::string_view file, int64_t scanStart) {
    ReferenceUnbind r;
    const std::string begin = Lower(kBeginMarker);
    const std::string end = Lower(kEndMarker);
    std::string window;
    for (int64_t i = std::max<int64_t>(scanStart, 0); i < static_cast<int64_t>(file.size()); ++i) {
        window.push_back(static_cast<char>(
            std::tolower(static_cast<unsigned char>(file[static_cast<size_t>(i)]))));
        if (window.size() > 28) window.erase(0, 1);
        if (window == begin) {
            window.clear();
            r.beginFound = true;
        }
        if (window.find(end) != std::string::npos) {
            r.endFound = true;
            r.dataStart = i + 1;
            return r;
        }
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose the scan start; the rest is the file.
    const int64_t scanStart = data[0] | (data[1] << 8);
    const std::string file(reinterpret_cast<const char*>(data + 2), size - 2);

    std::istringstream in(file);
    const IndexRead read = ReadIndexBlock(in, scanStart);
    const int64_t markerEnd = ReferenceMarkerEnd(file, scanStart);
    Check((markerEnd < 0) == (read.problem == IndexProblem::NoBeginMarker));
    std::vector<std::string> names = {"top.txt", "TOP.txt", ""};
    if (read.problem == IndexProblem::None) {
        const std::string& text = read.block.text;
        Check(text.size() <= static_cast<size_t>(kIndexMaxLength));
        Check(file.compare(static_cast<size_t>(markerEnd), text.size(), text) == 0);
        Check(read.block.dataStart >= markerEnd + static_cast<int64_t>(kEndMarker.size()));
        Check(file.compare(static_cast<size_t>(read.block.dataStart) - kEndMarker.size(),
                           kEndMarker.size(), kEndMarker) == 0);
        const std::vector<std::string_view> tokens = IndexTokens(text);
        for (size_t k = 0; k < tokens.size() + 3; ++k) {
            Check(TokenAt(tokens, k) == ReferenceToken(text, k));
            Check(IndexToken(text, static_cast<int>(k)) == ReferenceToken(text, k));
        }
        for (size_t k = 1; k < tokens.size() && k < 8; ++k) names.emplace_back(tokens[k]);
        for (const std::string& name : names) {
            const EntryLookup lookup = LookUpEntry(text, read.block.dataStart, name);
            Check(!(lookup.found && lookup.damaged));
            // A match is a token equal to the name in some letter case.
            if (lookup.found)
                Check(tokens.empty() ? name.empty()
                                     : std::any_of(tokens.begin(), tokens.end(),
                                                   [&](std::string_view t) {
                                                       return Lower(t) == Lower(name);
                                                   }));
        }
    }

    const ReferenceUnbind reference = ReferenceUnbindScan(file, scanStart);
    for (const std::string& name : names) {
        if (name.empty()) continue;
        std::istringstream bound(file);
        const binder::StoredEntryLookup lookup = binder::FindStoredEntry(bound, scanStart, name);
        Check(lookup.beginFound == reference.beginFound);
        Check(lookup.endFound == reference.endFound);
        if (!lookup.beginFound) Check(!lookup.matched);
    }
    return 0;
}
