#pragma once
// Where the server's messages come from and go to. The server asks for the
// next message, waiting or not, and so can take all that is already there
// before it answers (a cancellation that follows a request is seen in
// time, and a burst of edits is checked once).

#include <string>

#include "tools/lsp/message_reader.h"

namespace kobri::lsp {

struct Incoming {
    enum class Kind {
        Nothing,  // nothing is waiting (only when not asked to wait)
        Message,  // text holds a message body
        Problem,  // the stream broke the framing; text says how
        End,      // the input has ended
    };
    Kind kind = Kind::Nothing;
    std::string text;
};

class Transport {
  public:
    virtual ~Transport() = default;
    virtual Incoming Read(bool wait) = 0;
    // Writes one message body with its header.
    virtual void Write(const std::string& body) = 0;
};

// Messages over two file descriptors (standard input and output).
class FdTransport : public Transport {
  public:
    FdTransport(int in, int out) : in_(in), out_(out) {}
    Incoming Read(bool wait) override;
    void Write(const std::string& body) override;

  private:
    int in_;
    int out_;
    bool ended_ = false;
    MessageReader reader_;
};

}  // namespace kobri::lsp
