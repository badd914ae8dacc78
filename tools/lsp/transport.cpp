#include "tools/lsp/transport.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kobri::lsp {

namespace {

// Whether a read would not block: bytes, an end or an error are waiting.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    int n;
    do {
        n = poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

}  // namespace

Incoming FdTransport::Read(bool wait) {
    for (;;) {
        MessageReader::Result next = reader_.Next();
        if (next.status == MessageReader::Status::Message)
            return {Incoming::Kind::Message, std::move(next.body)};
        if (next.status == MessageReader::Status::Problem)
            return {Incoming::Kind::Problem, std::move(next.problem)};
        if (ended_) return {Incoming::Kind::End, {}};
        if (!wait && !Readable(in_)) return {Incoming::Kind::Nothing, {}};
        char buffer[65536];
        const ssize_t n = read(in_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended_ = true;
            continue;
        }
        reader_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
}

void FdTransport::Write(const std::string& body) {
    const std::string message =
        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    size_t done = 0;
    while (done < message.size()) {
        const ssize_t n = write(out_, message.data() + done, message.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // The client has gone; what it would have read is lost either way.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace kobri::lsp
