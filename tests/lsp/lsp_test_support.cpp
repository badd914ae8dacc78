/*
 * Stands in for a client in tests: ScriptedTransport hands the server queued messages round by
 * round and keeps each written body parsed as JSON. The free functions build JSON-RPC requests and
 * notifications, and pick the server's replies out of the written list. A test queues rounds with
 * Round, runs the server, then searches written with ResponseTo or LastDiagnostics.
 */
#include "lsp/lsp_test_support.h"

namespace kobri::lsp::testing {

Incoming ScriptedTransport::Read(bool wait) {
    // A waiting read after the first call drops an emptied front round and moves to the next one.
    // A read that does not wait on an emptied round gets Nothing, so the server sees the round end
    // before it waits.
    if (wait && started_ && !rounds_.empty() && rounds_.front().empty()) rounds_.pop_front();
    started_ = true;
    if (rounds_.empty()) return {Incoming::Kind::End, {}};
    std::vector<Incoming>& round = rounds_.front();
    if (round.empty()) return {wait ? Incoming::Kind::End : Incoming::Kind::Nothing, {}};
    Incoming next = std::move(round.front());
    round.erase(round.begin());
    return next;
}

void ScriptedTransport::Write(const std::string& body) {
    written.push_back(Json::parse(body));
}

Incoming Message(const Json& json) {
    return {Incoming::Kind::Message, json.dump()};
}

Json Request(int id, const std::string& method, Json params) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

Json Notify(const std::string& method, Json params) {
    return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

Json InitializeRequest(int id) {
    return Request(id, "initialize", {{"processId", nullptr}, {"capabilities", Json::object()}});
}

Json OpenNotification(const std::string& uri, const std::string& text, int version) {
    return Notify(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "kobri"}, {"version", version}, {"text", text}}}});
}

Json PositionParams(const std::string& uri, int line, int character) {
    return Json{{"textDocument", {{"uri", uri}}},
                {"position", {{"line", line}, {"character", character}}}};
}

// Skips messages that carry a method, so only replies match; the first match wins.
Json ResponseTo(const std::vector<Json>& written, int id) {
    for (const Json& m : written)
        if (m.contains("id") && m["id"] == id && !m.contains("method")) return m;
    return nullptr;
}

Json LastDiagnostics(const std::vector<Json>& written, const std::string& uri) {
    Json last = nullptr;
    for (const Json& m : written)
        if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri)
            last = m["params"]["diagnostics"];
    return last;
}

}  // namespace kobri::lsp::testing
