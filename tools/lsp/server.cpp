/*
 * Runs the language server's main loop. Each round reads messages until none is waiting or 256 are
 * queued, and parses each one as JSON. It then collects the ids named by $/cancelRequest, handles
 * the queued messages in order, and publishes diagnostics for the games whose scripts changed.
 * Handle sorts each message into a framing or parse error, a notification or a request; Request
 * and Notification dispatch on the method name, and failures become protocol errors through
 * RequestError. Open, change, close, save and watched-file notifications mark a game folder dirty,
 * and PublishDiagnostics checks each dirty game once per round. The initialized_, shutdown_ and
 * exited_ flags set the life cycle that every request is checked against.
 */
#include "tools/lsp/server.h"

#include <filesystem>

#include "platform/encoding.h"
#include "tools/game_files/game_source.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// Messages taken in one go before answering; more wait for the next round.
constexpr size_t kBatch = 256;

// Carries the protocol error code that Handle puts in the error answer; other exceptions are
// mapped to invalid-params or internal errors there.
class RequestError : public std::runtime_error {
  public:
    RequestError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// Throws invalid-params when object is not an object or lacks name, so a missing field answers the
// request with a protocol error rather than a JSON exception.
const Json& Member(const Json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        throw RequestError(kInvalidParams, std::string("the parameters have no ") + name);
    return object.at(name);
}

// The document uri from params.textDocument.uri, with invalid-params for a missing or non-string
// value.
std::string UriParam(const Json& params) {
    const Json& uri = Member(Member(params, "textDocument"), "uri");
    if (!uri.is_string()) throw RequestError(kInvalidParams, "textDocument.uri is not a string");
    return uri.get<std::string>();
}

}  // namespace

// The id's JSON text, so the string id "1" gives "\"1\"" and the number 1 gives "1", and the two
// stay distinct keys.
std::string IdKey(const Json& id) {
    return id.dump();
}

int Server::Run() {
    std::vector<Queued> queue;
    for (;;) {
        queue.clear();
        // Only the first read of a round waits; later reads take what is already waiting, so the
        // round ends at the first Nothing or at kBatch messages.
        for (bool wait = true; queue.size() < kBatch; wait = false) {
            Incoming incoming = transport_.Read(wait);
            if (incoming.kind == Incoming::Kind::Nothing) break;
            // An end that follows queued messages only closes the round so they are still handled;
            // FdTransport keeps ended_ set, so the next round's first read reports the end again.
            if (incoming.kind == Incoming::Kind::End && !queue.empty()) break;
            // With nothing queued, the end of input gives status 0 only if shutdown came first.
            if (incoming.kind == Incoming::Kind::End) return shutdown_ ? 0 : 1;
            Queued q{std::move(incoming), nullptr, {}};
            if (q.incoming.kind == Incoming::Kind::Message) {
                try {
                    // A parse failure is kept on the entry and answered by Handle in its turn, so
                    // one bad message does not stop the round.
                    q.message = Json::parse(q.incoming.text);
                } catch (const Json::parse_error& e) {
                    q.parseError = e.what();
                }
            }
            queue.push_back(std::move(q));
        }
        // Cancellations in this round apply to requests of this round.
        std::set<std::string> cancelled;
        // All cancellations are gathered before any message is handled, so a cancel that arrives
        // after its request in the same round still stops it.
        for (const Queued& q : queue)
            if (q.message.is_object() && q.message.value("method", Json()) == "$/cancelRequest" &&
                q.message.contains("params") && q.message["params"].is_object() &&
                q.message["params"].contains("id"))
                cancelled.insert(IdKey(q.message["params"]["id"]));
        for (Queued& q : queue) {
            Handle(q, cancelled);
            // Exit returns at once; the rest of the round and its diagnostics are dropped.
            if (exited_) return shutdown_ ? 0 : 1;
        }
        // Diagnostics go out once per round, so a burst of edits to one game is checked only once.
        PublishDiagnostics();
    }
}

void Server::Handle(Queued& queued, const std::set<std::string>& cancelled) {
    if (queued.incoming.kind == Incoming::Kind::Problem) {
        // Framing problems and unparseable text carry no readable id, so the error goes out with a
        // null id.
        Send(ErrorMessage(nullptr, kParseError, "broken message framing: " + queued.incoming.text));
        return;
    }
    if (!queued.parseError.empty()) {
        Send(ErrorMessage(nullptr, kParseError, "the message is not JSON: " + queued.parseError));
        return;
    }
    const Json& message = queued.message;
    // Only string and integer ids count; a message with an id of another type is treated as a
    // request and rejected below.
    const bool hasId = message.is_object() && message.contains("id") &&
                       (message["id"].is_string() || message["id"].is_number_integer());
    const Json id = hasId ? message["id"] : Json();
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // Responses to requests of ours: the server sends none, so none come.
        if (message.is_object() && message.contains("id") &&
            (message.contains("result") || message.contains("error")))
            return;
        // id is null here unless the message had a valid id.
        Send(ErrorMessage(id, kInvalidRequest, "not a request or notification"));
        return;
    }
    const std::string method = message["method"].get<std::string>();
    const Json params = message.value("params", Json::object());
    // Whether "id" is present, not its type, tells a notification from a request.
    if (!message.contains("id")) {
        try {
            Notification(method, params);
        } catch (const std::exception& e) {
            // A notification has no answer; the client's log learns why.
            Log(method + " was ignored: " + e.what());
        }
        return;
    }
    if (!hasId) {
        Send(ErrorMessage(nullptr, kInvalidRequest, "a request id is a number or a string"));
        return;
    }
    // A cancelled request is answered with kRequestCancelled and never runs.
    if (cancelled.contains(IdKey(id))) {
        Send(ErrorMessage(id, kRequestCancelled, method + " was cancelled"));
        return;
    }
    // RequestError keeps its own code, JSON errors raised while reading params become
    // invalid-params, and any other exception becomes an internal error.
    try {
        Send(ResultMessage(id, Request(method, params)));
    } catch (const RequestError& e) {
        Send(ErrorMessage(id, e.code, e.what()));
    } catch (const Json::exception& e) {
        Send(ErrorMessage(id, kInvalidParams, method + ": " + e.what()));
    } catch (const std::exception& e) {
        Send(ErrorMessage(id, kInternalError, method + ": " + e.what()));
    }
}

Json Server::Request(const std::string& method, const Json& params) {
    if (method == "initialize") {
        if (initialized_) throw RequestError(kInvalidRequest, "initialize came twice");
        return Initialize(params);
    }
    // Checked in this order: nothing but initialize runs before initialize, and nothing at all
    // after shutdown, including a second shutdown.
    if (!initialized_) throw RequestError(kServerNotInitialized, method + " before initialize");
    if (shutdown_) throw RequestError(kInvalidRequest, method + " after shutdown");
    if (method == "shutdown") {
        shutdown_ = true;
        return nullptr;
    }
    if (method == "textDocument/completion")
        return Completion(workspace_, params.get<TextDocumentPosition>(), completion_);
    if (method == "textDocument/hover")
        return Hover(workspace_, params.get<TextDocumentPosition>());
    if (method == "textDocument/definition")
        return Definition(workspace_, params.get<TextDocumentPosition>());
    if (method == "textDocument/references") {
        // includeDeclaration defaults to false when the client sends no context.
        const Json context = params.value("context", Json::object());
        return References(workspace_, params.get<TextDocumentPosition>(),
                          context.value("includeDeclaration", false));
    }
    if (method == "textDocument/documentSymbol") {
        const Document* document = documents_.Find(UriParam(params));
        // A document that is not open gives an empty symbol list rather than an error.
        return document ? DocumentSymbols(*document) : Json::array();
    }
    if (method == "textDocument/codeAction") return CodeAction(params);
    throw RequestError(kMethodNotFound, "no method " + method);
}

void Server::Notification(const std::string& method, const Json& params) {
    // Exit is honoured even before initialize; Run sees exited_ and returns.
    if (method == "exit") {
        exited_ = true;
        return;
    }
    // Before initialize, notifications are dropped (exit aside).
    if (!initialized_) return;
    if (method == "textDocument/didOpen") {
        DidOpen(params);
    } else if (method == "textDocument/didChange") {
        DidChange(params);
    } else if (method == "textDocument/didClose") {
        DidClose(params);
    } else if (method == "textDocument/didSave") {
        // Only a save of an open document re-checks its game.
        if (const Document* d = documents_.Find(UriParam(params))) MarkGameDirty(d->path);
    } else if (method == "workspace/didChangeWatchedFiles") {
        // Files of a game changed on disk: check every open game again.
        for (const auto& [uri, d] : documents_.all()) MarkGameDirty(d.path);
    }
    // "initialized", "$/cancelRequest" (taken before), "$/setTrace" and
    // other notifications need nothing.
}

Json Server::Initialize(const Json& params) {
    // Each value() defaults to an empty object, so missing capabilities leave snippets off.
    const Json capabilities = params.value("capabilities", Json::object());
    const Json completion = capabilities.value("textDocument", Json::object())
                                .value("completion", Json::object())
                                .value("completionItem", Json::object());
    completion_.snippets = completion.value("snippetSupport", false);
    initialized_ = true;
    // Change kind 2 is incremental sync, which DidChange handles with its per-change range; utf-16
    // matches the documents' UTF-16 text.
    return Json{{"capabilities",
                 {{"positionEncoding", "utf-16"},
                  {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", true}}},
                  {"completionProvider", {{"triggerCharacters", {"<", ":"}}}},
                  {"hoverProvider", true},
                  {"definitionProvider", true},
                  {"referencesProvider", true},
                  {"documentSymbolProvider", true},
                  {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
                {"serverInfo", {{"name", "kobri-lsp"}, {"version", KOBRI_VERSION}}}};
}

void Server::DidOpen(const Json& params) {
    const Json& item = Member(params, "textDocument");
    const std::string uri = Member(item, "uri").get<std::string>();
    documents_.Open(uri, item.value("version", 0), Utf16Member(item, "text"));
    // Marks the game so the round's diagnostics check it with the editor's text.
    MarkGameDirty(documents_.Find(uri)->path);
}

void Server::DidChange(const Json& params) {
    const std::string uri = UriParam(params);
    const int version = Member(params, "textDocument").value("version", 0);
    // Changes apply in order; per the protocol, a change without a range replaces the whole text.
    for (const Json& change : Member(params, "contentChanges")) {
        std::optional<Range> range;
        if (change.contains("range")) range = change["range"].get<Range>();
        if (!documents_.Change(uri, version, range, Utf16Member(change, "text")))
            throw RequestError(kInvalidParams, uri + " is not open");
    }
    // The game is marked once, after every change has been applied.
    MarkGameDirty(documents_.Find(uri)->path);
}

void Server::DidClose(const Json& params) {
    const std::string uri = UriParam(params);
    const Document* document = documents_.Find(uri);
    if (!document) throw RequestError(kInvalidParams, uri + " is not open");
    // The path is copied because Close removes the document it points into.
    const std::string path = document->path;
    documents_.Close(uri);
    // The file's own text counts again for the rest of its game.
    MarkGameDirty(path);
}

// Actions come from the findings last published for the document's path; an unopened document or a
// script without findings gives none.
Json Server::CodeAction(const Json& params) {
    const std::string uri = UriParam(params);
    const Range range = Member(params, "range").get<Range>();
    const Document* document = documents_.Find(uri);
    if (!document) return Json::array();
    const auto it = findings_.find(document->path);
    return it == findings_.end() ? Json::array() : CodeActions(uri, it->second, range);
}

void Server::MarkGameDirty(const std::string& path) {
    // A file outside any game folder marks nothing.
    if (const std::optional<std::string> folder = GameFolderOf(path)) dirtyGames_.insert(*folder);
}

void Server::PublishDiagnostics() {
    for (const std::string& folder : dirtyGames_) {
        std::map<std::string, std::vector<PublishedFinding>> found;
        try {
            // If the check throws, found stays empty, so every script published before is cleared
            // below.
            found = CheckOpenGame(folder, workspace_, checker_);
        } catch (const std::exception& e) {
            Log("cannot check the game in " + folder + ": " + e.what());
        }
        std::set<std::string>& published = publishedByGame_[folder];
        // Scripts that had findings and have none now are cleared.
        for (const std::string& path : published)
            if (!found.contains(path)) found[path];
        published.clear();
        for (auto& [path, findings] : found) {
            Json diagnostics = Json::array();
            for (const PublishedFinding& f : findings) diagnostics.push_back(f.diagnostic);
            const Document* open = documents_.FindPath(path);
            // An open document is addressed by its own uri and version; a closed script by a uri
            // built from its path.
            Json params{{"uri", open ? open->uri : UriOfPath(path)}, {"diagnostics", diagnostics}};
            if (open) params["version"] = open->version;
            Send(NotificationMessage("textDocument/publishDiagnostics", std::move(params)));
            // findings_ keeps only non-empty results, and published records which paths to clear
            // the next time this game is checked.
            if (findings.empty()) {
                findings_.erase(path);
            } else {
                published.insert(path);
                findings_[path] = std::move(findings);
            }
        }
    }
    // Cleared only after every dirty game has been checked.
    dirtyGames_.clear();
}

void Server::Send(const Json& message) {
    transport_.Write(Serialise(message));
}

void Server::Log(const std::string& text) {
    // MessageType 3: information, for the client's log.
    Send(NotificationMessage("window/logMessage", {{"type", 3}, {"message", text}}));
}

}  // namespace kobri::lsp
