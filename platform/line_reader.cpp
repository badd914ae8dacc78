#include "platform/line_reader.h"

#include <algorithm>
#include <fstream>

#include "platform/paths.h"

namespace kobri {

LineReadStatus ReadLeadingLines(const std::string& path, size_t lineCount, std::string& bytes,
                                size_t maxBytes) {
    bytes.clear();
    if (!IsRegularFile(path)) return LineReadStatus::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in) return LineReadStatus::CannotOpen;
    if (lineCount == 0) return LineReadStatus::Ok;

    constexpr size_t kChunk = 64 * 1024;
    size_t ends = 0;
    size_t wholeLines = 0;  // the bytes up to the end of the last line found
    bool afterCr = false;   // the byte before was a CR, so an LF belongs to it
    for (;;) {
        const size_t start = bytes.size();
        if (start == maxBytes) {
            // Full: the file may end just here, with no line left unfinished.
            if (in.peek() == std::ifstream::traits_type::eof())
                return in.bad() ? LineReadStatus::ReadError : LineReadStatus::Ok;
            bytes.resize(wholeLines);
            return LineReadStatus::TooLong;
        }
        const size_t want = std::min(kChunk, maxBytes - start);
        bytes.resize(start + want);
        in.read(bytes.data() + start, static_cast<std::streamsize>(want));
        const size_t got = static_cast<size_t>(in.gcount());
        bytes.resize(start + got);
        for (size_t i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            const bool lineEnd = c == '\r' || (c == '\n' && !afterCr);
            if (c == '\n' && afterCr) wholeLines = i + 1;  // the LF of a CR LF
            afterCr = c == '\r';
            if (!lineEnd) continue;
            wholeLines = i + 1;
            if (++ends == lineCount) {
                bytes.resize(i + 1);
                return LineReadStatus::Ok;
            }
        }
        if (got < want) return in.bad() ? LineReadStatus::ReadError : LineReadStatus::Ok;
    }
}

}  // namespace kobri
