/*
 * Parses the index the way the player reads it. ReadIndexBlock finds the begin marker in a stream
 * and takes the fixed-size block from its "!", and DataStartOf places the stored data after the
 * end marker. LookUpEntry finds a name among the tokens IndexTokens splits out, reading size and
 * offset through TokenAt's clamped access. Numbers go through ReadNumber, and any number it cannot
 * read marks the lookup damaged.
 */
#include "archive/index_reader.h"

#include <algorithm>
#include <cmath>

#include "archive/bound_format.h"
#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"

namespace kobri {

std::vector<std::string_view> IndexTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    // Text before the first "!" and after the last one is not a token: "x!a!b!y" gives "a" and
    // "b", and a text with fewer than two "!" gives none.
    size_t bang = text.find('!');
    while (bang != std::string_view::npos) {
        const size_t next = text.find('!', bang + 1);
        if (next == std::string_view::npos) break;
        tokens.push_back(text.substr(bang + 1, next - bang - 1));
        bang = next;
    }
    return tokens;
}

std::string_view TokenAt(const std::vector<std::string_view>& tokens, size_t k) {
    if (tokens.empty()) return {};
    return tokens[std::min(k, tokens.size() - 1)];
}

std::optional<int64_t> DataStartOf(std::string_view block, int64_t blockOffset) {
    const size_t end = block.find(kEndMarker);
    if (end == std::string_view::npos) return std::nullopt;
    // An end marker at byte 40 of a block read at offset 1000 puts the data at 1000 + 40 + 28 =
    // 1068.
    return blockOffset + static_cast<int64_t>(end + kEndMarker.size());
}

IndexRead ReadIndexBlock(std::istream& in, int64_t scanStart) {
    IndexRead result;
    const int64_t start = std::max<int64_t>(scanStart, 0);
    // clear() drops any fail or end state left from earlier use, which would otherwise make seekg
    // do nothing.
    in.clear();
    in.seekg(start);
    // The marker lies a few bytes after the scan start in every file the
    // binder writes; reading in chunks keeps a file without one from
    // costing a byte-by-byte pass.
    std::string window;
    int64_t windowStart = start;
    int64_t markerEnd = -1;  // offset of the marker's "!"
    std::string chunk(1 << 16, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        window.append(chunk.data(), static_cast<size_t>(got));
        const size_t found = window.find(kBeginMarker);
        if (found != std::string::npos) {
            // The marker ends in "!", so this is the file offset of its last byte, where the block
            // begins.
            markerEnd = windowStart + static_cast<int64_t>(found + kBeginMarker.size()) - 1;
            break;
        }
        // Keeping one byte fewer than the marker's length lets a marker split across two chunks be
        // found whole, while windowStart keeps tracking the file offset of the window's first
        // byte.
        const size_t keep = kBeginMarker.size() - 1;
        if (window.size() > keep) {
            windowStart += static_cast<int64_t>(window.size() - keep);
            window.erase(0, window.size() - keep);
        }
    }
    if (markerEnd < 0) {
        result.problem = IndexProblem::NoBeginMarker;
        return result;
    }
    // The scan may have reached the end of the stream, so the state is cleared again before
    // seeking back.
    in.clear();
    in.seekg(markerEnd);
    std::string block(static_cast<size_t>(kIndexMaxLength), '\0');
    in.read(block.data(), kIndexMaxLength);
    // The block is shorter than kIndexMaxLength when the stream ends first.
    block.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    const std::optional<int64_t> dataStart = DataStartOf(block, markerEnd);
    if (!dataStart) {
        result.problem = IndexProblem::NoEndMarker;
        return result;
    }
    result.block.text = std::move(block);
    result.block.dataStart = *dataStart;
    return result;
}

EntryLookup LookUpEntry(std::string_view indexText, int64_t dataStart, std::string_view name) {
    EntryLookup lookup;
    const std::vector<std::string_view> tokens = IndexTokens(indexText);
    try {
        const double count = ReadNumber(Widen(TokenAt(tokens, 0)));
        const double last = 3 * count + 1;
        // Past the last token every token repeats it, so the search can stop
        // there: a match would have been found at its own place already.
        const double distinct = static_cast<double>(std::max<size_t>(tokens.size(), 2) - 1);
        // With a count of 2 and seven tokens, last is 7 and distinct is 6, so tokens 1 to 6 are
        // compared. With fewer than two tokens, distinct is 1 and only token 1 is tried. A count
        // of -1 gives a limit of -2 and an empty loop.
        const double limit = std::min(last, distinct);
        for (size_t t = 1; static_cast<double>(t) <= limit; ++t) {
            if (!EqualsIgnoringCase(TokenAt(tokens, t), name)) continue;
            lookup.found = true;
            lookup.token = t;
            // Size and offset come from the next two tokens, clamped like any other read past the
            // end.
            lookup.size = ReadNumber(Widen(TokenAt(tokens, t + 1)));
            lookup.position =
                static_cast<double>(dataStart) + ReadNumber(Widen(TokenAt(tokens, t + 2)));
            return lookup;
        }
    } catch (const ScriptError&) {
        // A failure on any number, including those read after a match, resets the whole result, so
        // only damaged is set.
        lookup = EntryLookup();
        lookup.damaged = true;
    }
    return lookup;
}

}  // namespace kobri
