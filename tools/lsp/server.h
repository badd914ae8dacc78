#pragma once
// The language server: the protocol's life cycle, one method per request,
// and the order of work. It takes every message already waiting before it
// answers, so a cancellation that follows a request is honoured and a
// burst of edits is checked once; diagnostics go out when nothing else is
// waiting.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/lsp/diagnostics.h"
#include "tools/lsp/documents.h"
#include "tools/lsp/features.h"
#include "tools/lsp/protocol.h"
#include "tools/lsp/transport.h"

namespace kobri::lsp {

class Server {
  public:
    explicit Server(Transport& transport) : transport_(transport) {}
    // Serves until exit or the end of the input. Returns the exit status:
    // 0 after shutdown and exit, 1 when the input ends or exit comes
    // without shutdown.
    int Run();

  private:
    struct Queued {
        Incoming incoming;
        Json message;  // parsed, when incoming is a message that parses
        std::string parseError;
    };

    void Handle(Queued& queued, const std::set<std::string>& cancelled);
    Json Request(const std::string& method, const Json& params);
    void Notification(const std::string& method, const Json& params);
    void Send(const Json& message);
    void Log(const std::string& text);

    Json Initialize(const Json& params);
    void DidOpen(const Json& params);
    void DidChange(const Json& params);
    void DidClose(const Json& params);
    Json CodeAction(const Json& params);
    void MarkGameDirty(const std::string& path);
    void PublishDiagnostics();

    Transport& transport_;
    DocumentStore documents_;
    Workspace workspace_{documents_};
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    CompletionOptions completion_;
    check::GameChecker checker_;
    // Games to check again, by folder; and what was published, by path.
    std::set<std::string> dirtyGames_;
    std::map<std::string, std::vector<PublishedFinding>> findings_;
    std::map<std::string, std::set<std::string>> publishedByGame_;
};

// Request ids as keys ("1" and 1 are different ids).
std::string IdKey(const Json& id);

}  // namespace kobri::lsp
