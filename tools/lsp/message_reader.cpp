#include "tools/lsp/message_reader.h"

#include <algorithm>
#include <charconv>

namespace kobri::lsp {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

struct Header {
    bool ok = false;
    size_t length = 0;
    std::string problem;
    // After a line that is no header line: where the next one begins. Only
    // that line is dropped, so a client's next message survives junk.
    size_t resume = std::string_view::npos;
};

// The header lines without their blank line: "Name: value" each; only
// Content-Length matters, and it must be a plain decimal number.
Header ParseHeader(std::string_view block) {
    Header header;
    bool haveLength = false;
    size_t at = 0;
    while (at < block.size()) {
        size_t end = block.find("\r\n", at);
        if (end == std::string_view::npos) end = block.size();
        const std::string_view line = block.substr(at, end - at);
        at = end + 2;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            header.problem = "a header line without \":\"";
            header.resume = at;
            return header;
        }
        if (!EqualsIgnoringCase(Trimmed(line.substr(0, colon)), "Content-Length")) continue;
        const std::string_view value = Trimmed(line.substr(colon + 1));
        size_t length = 0;
        const auto [rest, error] =
            std::from_chars(value.data(), value.data() + value.size(), length);
        if (value.empty() || error != std::errc() || rest != value.data() + value.size()) {
            header.problem = "Content-Length is not a number";
            return header;
        }
        header.length = length;
        haveLength = true;
    }
    if (!haveLength) {
        header.problem = "a message without Content-Length";
        return header;
    }
    header.ok = true;
    return header;
}

}  // namespace

void MessageReader::Feed(std::string_view bytes) {
    if (skip_ > 0) {
        const size_t dropped = std::min(skip_, bytes.size());
        skip_ -= dropped;
        bytes.remove_prefix(dropped);
    }
    // Keep the buffer from growing with bytes already taken.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

MessageReader::Result MessageReader::Next() {
    Result result;
    // Blank lines between messages are noise.
    while (buffer_.compare(start_, 2, "\r\n") == 0) start_ += 2;
    const std::string_view unread = std::string_view(buffer_).substr(start_);
    const size_t headerEnd = unread.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) {
        if (unread.size() <= kMaxHeader) return result;
        // Keep the last bytes: they may begin the next header.
        start_ = buffer_.size() - 3;
        result.status = Status::Problem;
        result.problem = "a header of more than " + std::to_string(kMaxHeader) + " bytes";
        return result;
    }
    const Header header = ParseHeader(unread.substr(0, headerEnd));
    const size_t bodyStart = headerEnd + 4;
    if (!header.ok) {
        start_ += header.resume != std::string_view::npos ? header.resume : bodyStart;
        result.status = Status::Problem;
        result.problem = header.problem;
        return result;
    }
    if (header.length > kMaxBody) {
        // Throw the body away as it comes; the next header follows it.
        start_ += bodyStart;
        const size_t here = std::min(header.length, buffer_.size() - start_);
        start_ += here;
        skip_ = header.length - here;
        result.status = Status::Problem;
        result.problem = "a message of " + std::to_string(header.length) +
                         " bytes, more than the " + std::to_string(kMaxBody) + " taken";
        return result;
    }
    if (unread.size() - bodyStart < header.length) return result;
    result.status = Status::Message;
    result.body.assign(unread.substr(bodyStart, header.length));
    start_ += bodyStart + header.length;
    return result;
}

}  // namespace kobri::lsp
