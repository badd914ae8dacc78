#include "platform/line_reader.h"

#include <fstream>

#include "platform/paths.h"

namespace kobri {

LineReadStatus ReadLeadingLines(const std::string& path, size_t lineCount, std::string& bytes) {
    bytes.clear();
    if (!IsRegularFile(path)) return LineReadStatus::CannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in) return LineReadStatus::CannotOpen;
    if (lineCount == 0) return LineReadStatus::Ok;

    constexpr size_t kChunk = 64 * 1024;
    size_t ends = 0;
    bool afterCr = false;  // the byte before was a CR, so an LF belongs to it
    for (;;) {
        const size_t start = bytes.size();
        bytes.resize(start + kChunk);
        in.read(bytes.data() + start, static_cast<std::streamsize>(kChunk));
        const size_t got = static_cast<size_t>(in.gcount());
        bytes.resize(start + got);
        for (size_t i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            const bool lineEnd = c == '\r' || (c == '\n' && !afterCr);
            afterCr = c == '\r';
            if (lineEnd && ++ends == lineCount) {
                bytes.resize(i + 1);
                return LineReadStatus::Ok;
            }
        }
        if (got < kChunk) return in.bad() ? LineReadStatus::ReadError : LineReadStatus::Ok;
    }
}

}  // namespace kobri
