/*
 * Copies one stored entry out of a bound game file as it is stored, without decoding it.
 * FindStoredEntry reads the bound file in 64 KiB chunks from a start set by the player image's
 * size, lower-casing the bytes into a sliding window to find the begin and end markers. At each
 * begin marker it reads a short sample of the index through IndexStart and MatchTokens, and the
 * end marker fixes where entry offsets count from. Unbind checks the results in order (archive
 * found, entry found, output not the same file as the bound file or the player image), and only
 * then lets CopyStoredEntry truncate the output and copy whole 100-byte pieces. File errors arrive
 * as ArchiveFileError and are shown through the view.
 */
#include "binder/unbind.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "archive/archive_file.h"
#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "archive/index_reader.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/script_error.h"

namespace kobri::binder {

namespace {

// Only ASCII letters change; every other byte, including the bytes of multibyte text, passes
// through, so markers and names are matched byte by byte.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return Lowered(text).find(Lowered(part)) != std::string::npos;
}

// The 99 bytes after the count's blank, read where the begin marker ends.
std::string IndexStart(std::istream& bound, int64_t markerEnd) {
    // The scan's read position is saved and restored, so the outer chunk loop goes on where it
    // was; clear() first drops the fail and eof bits left by a short read, which would otherwise
    // make the seek fail.
    const std::istream::pos_type back = bound.tellg();
    bound.clear();
    bound.seekg(markerEnd + 2);
    std::string bytes(99, '\0');
    bound.read(bytes.data(), 99);
    // A read cut short by the file's end keeps only the bytes it actually got.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(bound.gcount(), 0)));
    bound.clear();
    bound.seekg(back);
    // The leading "!" makes the text before the first "!" of the bytes into token 0, the count
    // that MatchTokens reads.
    return "!" + bytes;
}

void MatchTokens(const std::string& tokens, std::string_view name, StoredEntryLookup& lookup) {
    const std::vector<std::string_view> list = IndexTokens(tokens);
    try {
        const double count = ReadNumber(Widen(TokenAt(list, 0)));
        // Past the last token every token repeats it (see TokenAt).
        const double limit =
            std::min(3 * count + 1, static_cast<double>(std::max<size_t>(list.size(), 2) - 1));
        for (size_t t = 1; static_cast<double>(t) <= limit; ++t) {
            if (!ContainsIgnoringCase(TokenAt(list, t), name)) continue;
            const double offset = ReadNumber(Widen(TokenAt(list, t + 2)));
            const double size = ReadNumber(Widen(TokenAt(list, t + 1)));
            // An offset that is not finite or beyond 9.0e15 leaves the lookup unmatched; the bound
            // keeps the int64_t cast in range.
            if (!std::isfinite(offset) || std::fabs(offset) > 9.0e15) return;
            lookup.matched = true;
            lookup.position = static_cast<int64_t>(offset);
            lookup.size = size;
            return;  // the tokens are emptied: nothing later matches
        }
    } catch (const ScriptError&) {
        // A number too large to read: nothing in this index matches.
    }
}

}  // namespace

std::string BinderToken(std::string_view text, int k) {
    // A negative k reads token 0.
    return std::string(TokenAt(IndexTokens(text), static_cast<size_t>(std::max(k, 0))));
}

StoredEntryLookup FindStoredEntry(std::istream& bound, int64_t scanStart, std::string_view name) {
    StoredEntryLookup lookup;
    const std::string begin = Lowered(kBeginMarker);
    const std::string end = Lowered(kEndMarker);
    const size_t markerLength = begin.size();
    int64_t entryOffset = 0;

    bound.clear();
    // A negative scanStart counts as 0.
    bound.seekg(std::max<int64_t>(scanStart, 0));
    // The window of recent bytes, lower-cased; windowStart is the file
    // offset of its first byte. Neither marker overlaps itself or the other,
    // so finding the first of them in the window is the byte-by-byte scan.
    std::string window;
    int64_t windowStart = std::max<int64_t>(scanStart, 0);
    std::string chunk(1 << 16, '\0');
    for (;;) {
        bound.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = bound.gcount();
        if (got <= 0) break;
        for (std::streamsize i = 0; i < got; ++i) window.push_back(Lower(chunk[static_cast<size_t>(i)]));
        size_t from = 0;
        for (;;) {
            const size_t b = window.find(begin, from);
            const size_t e = window.find(end, from);
            if (e != std::string::npos && (b == std::string::npos || e < b)) {
                lookup.endFound = true;
                // Entry offsets count from the byte after the end marker; with a match, position
                // is that byte plus the matched offset.
                lookup.position =
                    windowStart + static_cast<int64_t>(e + markerLength) + entryOffset;
                if (!lookup.matched) lookup.position = 0;
                return lookup;
            }
            if (b == std::string::npos) break;
            // The window is emptied after a begin marker: scanning goes on
            // behind it.
            lookup.beginFound = true;
            const int64_t markerEnd = windowStart + static_cast<int64_t>(b + markerLength) - 1;
            StoredEntryLookup found;
            MatchTokens(IndexStart(bound, markerEnd), name, found);
            if (found.matched) {
                lookup.matched = true;
                // A later begin marker whose index also matches replaces the earlier offset and
                // size.
                entryOffset = found.position;
                lookup.size = found.size;
            }
            from = b + markerLength;
        }
        // Keep what may be the start of a marker, and nothing before a
        // begin marker already taken.
        const size_t keep = std::min(window.size() - std::min(window.size(), from),
                                     markerLength - 1);
        windowStart += static_cast<int64_t>(window.size() - keep);
        window.erase(0, window.size() - keep);
    }
    return lookup;
}

void CopyStoredEntry(const std::string& boundPath, int64_t position, double size,
                     const std::string& outputPath) {
    const FileHandle bound = OpenForReading(boundPath);
    const int64_t fileSize = SizeOf(bound);
    // Pieces of 100 bytes until size is covered.
    int64_t length = 0;
    if (size > 0) {
        // A size of 250 gives ceil(2.5) = 3 pieces, 300 bytes; the cap at 9.0e15 keeps the cast in
        // range.
        const double pieces = std::ceil(std::min(size, 9.0e15) / 100);
        length = static_cast<int64_t>(pieces) * 100;
    }
    // A position outside the file copies nothing, yet the output is still created, empty.
    if (position < 0 || position > fileSize) length = 0;
    length = std::min(length, std::max<int64_t>(fileSize - position, 0));
    const FileHandle output = CreateOrTruncate(outputPath);
    CopyBytes(bound, std::max<int64_t>(position, 0), output, 0, length);
}

bool Unbind(const std::string& appFolder, const std::string& boundName,
            const std::string& entryName, CompileView& view) {
    if (entryName.empty()) {
        view.ShowMessage(kEmptyEntryName);
        return false;
    }
    const std::string boundPath = ResolveFrom(appFolder, boundName);
    const std::string outputPath = ResolveFrom(appFolder, entryName);
    const std::string imagePath = PlayerImagePath(appFolder);
    try {
        const int64_t scanStart = UnbindScanStartFor(MeasureFile(imagePath));
        MeasureFile(boundPath);
        std::ifstream in(boundPath, std::ios::binary);
        // A stream that fails to open is reported as an access error.
        if (!in) throw ArchiveFileError(boundPath, DescribeFileError(EACCES));
        const StoredEntryLookup lookup = FindStoredEntry(in, scanStart, entryName);
        if (!lookup.beginFound || !lookup.endFound) {
            view.ShowMessage(std::string(kNoArchive) + boundPath);
            return false;
        }
        if (!lookup.matched) {
            view.ShowMessage(std::string(kNoSuchEntry) + entryName);
            return false;
        }
        std::error_code ec;
        // The error-code form of equivalent returns false when either path does not exist, so a
        // new output name passes. This check runs before CopyStoredEntry, whose truncation of the
        // output would otherwise empty the very file it reads.
        if (std::filesystem::equivalent(outputPath, boundPath, ec) ||
            std::filesystem::equivalent(outputPath, imagePath, ec)) {
            view.ShowMessage(std::string(kSameFile) + outputPath);
            return false;
        }
        CopyStoredEntry(boundPath, lookup.position, lookup.size, outputPath);
        return true;
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
        return false;
    }
}

}  // namespace kobri::binder
