// The framing of messages: whole bodies out however the bytes arrive, and a
// broken header costs one message, never the stream.
#include "tools/lsp/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobri::lsp {
namespace {

std::string Framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Feeds bytes in pieces of `step` and lists what comes out: a body, or
// "!" for a problem.
std::vector<std::string> ReadAll(const std::string& bytes, size_t step) {
    MessageReader reader;
    std::vector<std::string> out;
    for (size_t i = 0; i < bytes.size(); i += step) {
        reader.Feed(std::string_view(bytes).substr(i, step));
        for (;;) {
            MessageReader::Result r = reader.Next();
            if (r.status == MessageReader::Status::NeedMore) break;
            out.push_back(r.status == MessageReader::Status::Message ? r.body : "!");
        }
    }
    return out;
}

TEST(MessageReader, FramesHoweverTheBytesArrive) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;
    } cases[] = {
        {"two messages", Framed("{\"a\":1}") + Framed("[]"), {"{\"a\":1}", "[]"}},
        {"an empty body", Framed(""), {""}},
        {"other headers and any letter case",
         "content-length:  2 \r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}",
         {"{}"}},
        {"a body with CR LF inside", Framed("\r\n\r\n"), {"\r\n\r\n"}},
        {"no Content-Length, then a good one", "X: 1\r\n\r\n" + Framed("[1]"), {"!", "[1]"}},
        {"a length that is no number", "Content-Length: 1e3\r\n\r\n" + Framed("[2]"), {"!", "[2]"}},
        {"a negative length", "Content-Length: -2\r\n\r\n" + Framed("[3]"), {"!", "[3]"}},
        {"a header line without a colon",
         "Content-Length 2\r\n\r\n{}" + Framed("[4]"),
         // The body of the broken message is read as the next header.
         {"!", "!"}},
        {"an unfinished message", Framed("[5]").substr(0, 22), {}},
    };
    for (const Case& c : cases)
        for (size_t step : {size_t{1}, size_t{7}, c.bytes.size() + 1})
            EXPECT_EQ(ReadAll(c.bytes, step), c.expected) << c.name << ", pieces of " << step;
}

TEST(MessageReader, ARefusedBodyIsSkippedAsItComes) {
    const size_t tooLarge = MessageReader::kMaxBody + 10;
    MessageReader reader;
    reader.Feed("Content-Length: " + std::to_string(tooLarge) + "\r\n\r\n");
    EXPECT_EQ(reader.Next().status, MessageReader::Status::Problem);
    // The body arrives in pieces and is dropped, never kept.
    const std::string piece(1 << 20, 'x');
    size_t sent = 0;
    while (sent + piece.size() <= tooLarge) {
        reader.Feed(piece);
        sent += piece.size();
        EXPECT_EQ(reader.Next().status, MessageReader::Status::NeedMore);
        EXPECT_LT(reader.pending(), tooLarge - sent + 64);
    }
    reader.Feed(std::string(tooLarge - sent, 'x') + Framed("{}"));
    const MessageReader::Result next = reader.Next();
    EXPECT_EQ(next.status, MessageReader::Status::Message);
    EXPECT_EQ(next.body, "{}");
}

TEST(MessageReader, AHeaderWithoutEndIsCutAndTheStreamGoesOn) {
    MessageReader reader;
    reader.Feed(std::string(MessageReader::kMaxHeader + 100, 'h'));
    EXPECT_EQ(reader.Next().status, MessageReader::Status::Problem);
    EXPECT_LT(reader.pending(), size_t{4});
    reader.Feed("\r\n" + Framed("[]"));
    // What is left of the junk ends at the first blank line.
    EXPECT_EQ(reader.Next().status, MessageReader::Status::Problem);
    const MessageReader::Result next = reader.Next();
    EXPECT_EQ(next.status, MessageReader::Status::Message);
    EXPECT_EQ(next.body, "[]");
}

}  // namespace
}  // namespace kobri::lsp
