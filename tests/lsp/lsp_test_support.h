#pragma once
// A server driven in memory: messages go in in rounds (what a client has
// sent by the time the server looks), and everything the server writes is
// kept as parsed JSON.

#include <deque>
#include <string>
#include <vector>

#include "tools/lsp/protocol.h"
#include "tools/lsp/server.h"
#include "tools/lsp/transport.h"

namespace kobri::lsp::testing {

class ScriptedTransport : public Transport {
  public:
    // A round ends where the server finds nothing more waiting.
    void Round(std::vector<Incoming> messages) { rounds_.push_back(std::move(messages)); }
    Incoming Read(bool wait) override;
    void Write(const std::string& body) override;
    std::vector<Json> written;

  private:
    std::deque<std::vector<Incoming>> rounds_;
    bool started_ = false;
};

Incoming Message(const Json& json);
Json Request(int id, const std::string& method, Json params = Json::object());
Json Notify(const std::string& method, Json params = Json::object());
Json InitializeRequest(int id = 1);
Json OpenNotification(const std::string& uri, const std::string& text, int version = 1);
Json PositionParams(const std::string& uri, int line, int character);

// The response to id, or null when there is none.
Json ResponseTo(const std::vector<Json>& written, int id);
// The last diagnostics published for uri, or null.
Json LastDiagnostics(const std::vector<Json>& written, const std::string& uri);

}  // namespace kobri::lsp::testing
