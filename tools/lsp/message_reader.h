#pragma once
// The framing of language-server messages on a byte stream: header lines
// ended by CR LF, a blank line, then exactly Content-Length bytes of JSON.
// Pure: bytes go in, whole message bodies or framing problems come out, so
// that a broken header costs one message and never the stream.

#include <cstddef>
#include <string>
#include <string_view>

namespace kobri::lsp {

class MessageReader {
  public:
    // Larger bodies are refused (and skipped): a document of 5000 long
    // lines is far smaller.
    static constexpr size_t kMaxBody = size_t{64} << 20;
    // A header block that grows past this without its blank line is junk.
    static constexpr size_t kMaxHeader = 8192;

    void Feed(std::string_view bytes);

    enum class Status {
        NeedMore,  // no whole message yet
        Message,   // body holds one message
        Problem,   // the stream broke a rule; problem says how
    };
    struct Result {
        Status status = Status::NeedMore;
        std::string body;
        std::string problem;
    };
    Result Next();

    // Bytes fed and not yet taken, a body still being skipped included.
    size_t pending() const { return buffer_.size() - start_ + skip_; }

  private:
    std::string buffer_;
    size_t start_ = 0;  // where the unread bytes begin
    size_t skip_ = 0;   // bytes of a refused body still to throw away
};

}  // namespace kobri::lsp
