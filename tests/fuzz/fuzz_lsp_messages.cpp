// The language server's message reader on any bytes, fed in pieces of a
// size the first byte picks: no crash, no body over the limit, the same
// messages however the bytes are cut (unless a header ran too long, which
// is cut where the reader noticed it), and every message taken by the
// server, whose every answer is valid JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lsp/message_reader.h"
#include "tools/lsp/protocol.h"
#include "tools/lsp/server.h"
#include "tools/lsp/transport.h"

namespace {

using namespace kobri::lsp;

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Read {
    std::vector<Incoming> items;
    bool longHeader = false;
};

Read ReadInPieces(std::string_view bytes, size_t piece) {
    Read read;
    MessageReader reader;
    for (size_t i = 0; i < bytes.size(); i += piece) {
        reader.Feed(bytes.substr(i, piece));
        for (;;) {
            MessageReader::Result r = reader.Next();
            if (r.status == MessageReader::Status::NeedMore) break;
            if (r.status == MessageReader::Status::Message) {
                Check(r.body.size() <= MessageReader::kMaxBody);
                read.items.push_back({Incoming::Kind::Message, std::move(r.body)});
            } else {
                Check(!r.problem.empty());
                if (r.problem.find("header of more than") != std::string::npos)
                    read.longHeader = true;
                read.items.push_back({Incoming::Kind::Problem, std::move(r.problem)});
            }
        }
    }
    return read;
}

bool Same(const std::vector<Incoming>& a, const std::vector<Incoming>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].text != b[i].text) return false;
    return true;
}

class MemoryTransport : public Transport {
  public:
    explicit MemoryTransport(std::vector<Incoming> items) : items_(items.begin(), items.end()) {}
    Incoming Read(bool wait) override {
        if (items_.empty()) return {wait ? Incoming::Kind::End : Incoming::Kind::Nothing, {}};
        Incoming next = std::move(items_.front());
        items_.pop_front();
        return next;
    }
    void Write(const std::string& body) override { Check(Json::accept(body)); }

  private:
    std::deque<Incoming> items_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = data[0] % 64 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Read cut = ReadInPieces(bytes, piece);
    const Read whole = ReadInPieces(bytes, bytes.size() + 1);
    if (!cut.longHeader && !whole.longHeader) Check(Same(cut.items, whole.items));

    // The server after an initialize, so that every method is served.
    std::vector<Incoming> items;
    items.push_back(
        {Incoming::Kind::Message,
         R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})"});
    for (Incoming& item : cut.items) items.push_back(std::move(item));
    MemoryTransport transport(std::move(items));
    Server server(transport);
    const int status = server.Run();
    Check(status == 0 || status == 1);
    return 0;
}
