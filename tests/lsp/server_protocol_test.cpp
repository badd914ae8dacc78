// The server's protocol: every request answered, malformed input answered
// with a clear error, never a crash, and the life cycle kept.
#include <gtest/gtest.h>

#include "lsp/lsp_test_support.h"
#include "support/test_player.h"
#include "tools/lsp/documents.h"

namespace kobri::lsp {
namespace {

using namespace lsp::testing;
using kobri::testing::TempFolder;

struct Served {
    int status = -1;
    std::vector<Json> written;
};

// Runs a fresh server until the transport reports End. status is what Run returns: 0 after
// shutdown then exit, and 1 otherwise in the tests below. written is the transport's whole log.
Served Serve(ScriptedTransport& transport) {
    Served s;
    Server server(transport);
    s.status = server.Run();
    s.written = transport.written;
    return s;
}

// Gives 0 for anything without an error member, including the null that ResponseTo returns when no
// reply exists.
int ErrorCode(const Json& response) {
    return response.is_object() && response.contains("error") ? response["error"]["code"].get<int>()
                                                              : 0;
}

TEST(ServerProtocol, MalformedInputGetsAClearErrorAndTheServerGoesOn) {
    struct Case {
        const char* name;
        Incoming input;
        int code;  // the error answered with id null
    } cases[] = {
        {"not JSON", {Incoming::Kind::Message, "{\"jsonrpc\": \"2.0\", \"id\": 2,"}, kParseError},
        {"invalid UTF-8 in a string",
         {Incoming::Kind::Message,
          "{\"jsonrpc\":\"2.0\",\"method\":\"x\",\"params\":\"\x82\xa0\"}"},
         kParseError},
        {"broken framing",
         {Incoming::Kind::Problem, "a message without Content-Length"},
         kParseError},
        {"an array", Message(Json::array({1, 2})), kInvalidRequest},
        {"a method that is no string", Message({{"jsonrpc", "2.0"}, {"method", 5}}),
         kInvalidRequest},
        {"an id that is an object",
         Message({{"jsonrpc", "2.0"}, {"id", {{"a", 1}}}, {"method", "shutdown"}}),
         kInvalidRequest},
    };
    for (const Case& c : cases) {
        ScriptedTransport transport;
        // All three arrive in one round, so the malformed input sits between two requests that the
        // server handles without waiting.
        transport.Round(
            {Message(InitializeRequest()), c.input,
             Message(Request(3, "textDocument/documentSymbol",
                             {{"textDocument", {{"uri", "file:///nowhere/top.txt"}}}}))});
        const Served s = Serve(transport);
        // Index 0 is the reply to initialize and index 1 the error for the bad input, so nothing
        // else may be written between them.
        ASSERT_GE(s.written.size(), 3u) << c.name;
        EXPECT_EQ(ErrorCode(s.written[1]), c.code) << c.name;
        // The error carries a null id, even where the bad input held an id the server could not
        // use.
        EXPECT_TRUE(s.written[1]["id"].is_null()) << c.name;
        // The next request is answered as usual.
        EXPECT_EQ(ResponseTo(s.written, 3)["result"], Json::array()) << c.name;
        // The round runs out without shutdown, so Run ends with 1.
        EXPECT_EQ(s.status, 1) << c.name << ": the input ended without shutdown";
    }
}

TEST(ServerProtocol, RequestsThatCannotBeServedAreRefusedByCode) {
    struct Case {
        const char* name;
        bool initialize;
        Json request;
        int code;
    } cases[] = {
        {"before initialize", false,
         Request(2, "textDocument/hover", PositionParams("file:///a", 0, 0)),
         kServerNotInitialized},
        {"an unknown method", true, Request(2, "textDocument/rename"), kMethodNotFound},
        {"missing parameters", true, Request(2, "textDocument/hover", Json::object()),
         kInvalidParams},
        {"parameters of the wrong type", true,
         Request(2, "textDocument/completion", {{"textDocument", {{"uri", 7}}}, {"position", "x"}}),
         kInvalidParams},
        {"initialize twice", true, InitializeRequest(2), kInvalidRequest},
    };
    for (const Case& c : cases) {
        ScriptedTransport transport;
        std::vector<Incoming> round;
        // Without initialize, the request is the first message, which is what makes it too early.
        if (c.initialize) round.push_back(Message(InitializeRequest()));
        round.push_back(Message(c.request));
        transport.Round(std::move(round));
        const Served s = Serve(transport);
        // ErrorCode of a missing reply is 0, so a request left unanswered fails here too.
        EXPECT_EQ(ErrorCode(ResponseTo(s.written, 2)), c.code) << c.name;
    }
}

TEST(ServerProtocol, UnknownNotificationsAreIgnoredQuietly) {
    ScriptedTransport transport;
    transport.Round({Message(InitializeRequest()),
                     Message(Notify("$/setTrace", {{"value", "off"}})),
                     Message(Notify("workspace/somethingNew")), Message(Request(2, "shutdown")),
                     Message(Notify("exit"))});
    const Served s = Serve(transport);
    // Only the replies to initialize and shutdown are written: the two notifications write
    // nothing, not even a log.
    ASSERT_EQ(s.written.size(), 2u);
    // shutdown succeeds with a null result.
    EXPECT_EQ(ResponseTo(s.written, 2)["result"], nullptr);
    EXPECT_EQ(s.status, 0);
}

TEST(ServerProtocol, ShutdownThenExitEndsWithZeroAndNothingElseIsServed) {
    ScriptedTransport transport;
    transport.Round({Message(InitializeRequest()), Message(Request(2, "shutdown")),
                     Message(Request(3, "textDocument/hover", PositionParams("file:///a", 0, 0)))});
    // exit comes in a later round, so the server has to wait for it; the shutdown after it is
    // queued but must stay unread.
    transport.Round({Message(Notify("exit")), Message(Request(4, "shutdown"))});
    const Served s = Serve(transport);
    // Between shutdown and exit, a request is refused with kInvalidRequest.
    EXPECT_EQ(ErrorCode(ResponseTo(s.written, 3)), kInvalidRequest);
    EXPECT_EQ(ResponseTo(s.written, 4), nullptr) << "nothing is read after exit";
    EXPECT_EQ(s.status, 0);

    ScriptedTransport early;
    early.Round({Message(InitializeRequest()), Message(Notify("exit"))});
    // exit without a prior shutdown still stops the server, but with status 1.
    EXPECT_EQ(Serve(early).status, 1) << "exit without shutdown";
}

TEST(ServerProtocol, ACancelledRequestGetsRequestCancelled) {
    ScriptedTransport transport;
    // A round of its own lets initialize be answered before requests 2 and 3 and the cancels land
    // together in the next round.
    transport.Round({Message(InitializeRequest())});
    // The client cancels 2 before the server has looked at it; 3 stays.
    transport.Round({Message(Request(2, "textDocument/documentSymbol",
                                     {{"textDocument", {{"uri", "file:///a/top.txt"}}}})),
                     Message(Request(3, "textDocument/documentSymbol",
                                     {{"textDocument", {{"uri", "file:///a/top.txt"}}}})),
                     Message(Notify("$/cancelRequest", {{"id", 2}})),
                     // Cancelling what was answered long ago, or never asked, does nothing.
                     Message(Notify("$/cancelRequest", {{"id", 1}})),
                     Message(Notify("$/cancelRequest", {{"id", "x"}}))});
    const Served s = Serve(transport);
    EXPECT_EQ(ErrorCode(ResponseTo(s.written, 2)), kRequestCancelled);
    EXPECT_EQ(ResponseTo(s.written, 3)["result"], Json::array());
    // Three writes in all: the cancels for 1 and for the string id answer nothing.
    EXPECT_EQ(s.written.size(), 3u);
}

TEST(ServerProtocol, ADocumentClosedTwiceIsLoggedAndChangesToClosedOnesToo) {
    TempFolder game;
    game.Write("top.txt", "<END>\r\n");
    const std::string uri = UriOfPath(game.path() + "/top.txt");
    const Json close = Notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
    ScriptedTransport transport;
    // The opened text, unlike the file on disk, holds a command the command table does not know,
    // which gives the unknown-command finding.
    transport.Round(
        {Message(InitializeRequest()), Message(OpenNotification(uri, "<SetFalg:1:1:>\n"))});
    // The second close and the change to the now closed document are each logged; the hover comes
    // after both.
    transport.Round(
        {Message(close), Message(close),
         Message(Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 3}}},
                                                   {"contentChanges", {{{"text", "x"}}}}})),
         Message(Request(2, "textDocument/hover", PositionParams(uri, 0, 2)))});
    const Served s = Serve(transport);
    int logged = 0;
    for (const Json& m : s.written)
        if (m.value("method", "") == "window/logMessage" &&
            m["params"]["message"].get<std::string>().find("is not open") != std::string::npos)
            ++logged;
    EXPECT_EQ(logged, 2) << "the second close and the change";
    // Closed: the file's own text counts again, and it has no findings.
    Json first = nullptr;
    // The first diagnostics published come from the open, before any close.
    for (const Json& m : s.written)
        if (m.value("method", "") == "textDocument/publishDiagnostics" && first.is_null())
            first = m["params"]["diagnostics"];
    // Guards first[0] below: the open must have given at least one finding.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]["code"], "unknown-command") << "while it was open";
    // After the close, the file on disk, holding only <END>, is checked again and yields an empty
    // list.
    EXPECT_EQ(LastDiagnostics(s.written, uri), Json::array());
    // A hover on the closed document is answered with a null result.
    EXPECT_EQ(ResponseTo(s.written, 2)["result"], nullptr);
}

TEST(ServerProtocol, AHugeDocumentIsCheckedAndServed) {
    TempFolder game;
    game.Write("top.txt", "<END>\r\n");
    const std::string uri = UriOfPath(game.path() + "/top.txt");
    // 60000 lines of 200 characters, a 12 MB message: far past the
    // player's 5000 lines.
    std::string text;
    // Each line is 190 letters, its number and a newline, so 60000 lines add up to about 12 MB.
    const std::string filler(190, 'a');
    for (int i = 0; i < 60000; ++i) text += filler + std::to_string(i) + "\n";
    text += "<Set";
    ScriptedTransport transport;
    transport.Round(
        {Message(InitializeRequest()), Message(OpenNotification(uri, text)),
         Message(Request(2, "textDocument/completion", PositionParams(uri, 60000, 4)))});
    const Served s = Serve(transport);
    // Completion still answers at the end of the huge text.
    EXPECT_FALSE(ResponseTo(s.written, 2)["result"].empty());
    const Json diagnostics = LastDiagnostics(s.written, uri);
    ASSERT_TRUE(diagnostics.is_array());
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(diagnostics[0]["code"], "script-too-long");
}

}  // namespace
}  // namespace kobri::lsp
