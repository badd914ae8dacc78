// The language server's speed goals: the checker's findings of a 5000-line
// script within 50 ms of a change, a completion within 20 ms, and the
// server under 50 MB on the demo game (the real kobri-lsp, driven over its
// pipes, its peak resident memory read from /proc).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/encoding.h"
#include "tools/lsp/diagnostics.h"
#include "tools/lsp/features.h"
#include "tools/lsp/message_reader.h"

namespace {

using namespace kobri;
using namespace kobri::lsp;
namespace fs = std::filesystem;

class GameFolder {
  public:
    GameFolder() {
        std::string pattern = (fs::temp_directory_path() / "kobri-lsp-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~GameFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(fs::path(path_) / name, std::ios::binary) << bytes;
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A 5000-line story: scenes of ten lines, each with a label, text with a
// variable, flag arithmetic, a picture, and jumps to labels and to a menu.
std::string LongScript() {
    std::string s;
    for (int scene = 0; scene < 500; ++scene) {
        const std::string label = std::to_string(10000 + scene);
        const std::string next = std::to_string(10000 + (scene + 1) % 500);
        s += "//" + label + "\r\n";
        s += "<SetFlag:1:" + std::to_string(scene) + ":>\r\n";
        s += "Scene " + std::to_string(scene) + ": HP %Flag01%, name %StrFlag02%.\r\n";
        s += "<Image Load:bg.bmp:>\r\n";
        s += "<CalcFlags:+:2:1:>\r\n";
        s += "<JumpByFlag:2:3:" + next + ":" + label + ":>\r\n";
        s += "<Select:2:On:" + next + ":Back:10000:::::::>\r\n";
        s += "<PlaySE:se.wav:>\r\n";
        s += "More text of the scene.\r\n";
        s += "<Jump to:" + next + ":>\r\n";
    }
    return s;
}

struct LongGame {
    LongGame() {
        folder.Write("bg.bmp", "BM");
        folder.Write("se.wav", "RIFF");
        folder.Write("top.txt", LongScript());
        uri = UriOfPath(folder.path() + "/top.txt");
        documents.Open(uri, 1, DecodeText(LongScript()));
    }
    GameFolder folder;
    std::string uri;
    DocumentStore documents;
    Workspace workspace{documents};
};

// One keystroke in the middle of the script, then what the server does
// before it publishes: the checker over the game with the open text, and
// the diagnostics as JSON.
void BM_DiagnosticsAfterAChange(benchmark::State& state) {
    LongGame game;
    int version = 1;
    check::GameChecker checker;
    for (auto _ : state) {
        const bool add = version % 2 == 1;
        game.documents.Change(game.uri, ++version, Range{{2502, 5}, {2502, add ? 5 : 6}},
                              add ? u"x" : u"");
        Json diagnostics = Json::array();
        for (const auto& [path, findings] :
             CheckOpenGame(game.folder.path(), game.workspace, checker))
            for (const PublishedFinding& f : findings) diagnostics.push_back(f.diagnostic);
        benchmark::DoNotOptimize(Serialise(diagnostics));
    }
    state.counters["lines"] = static_cast<double>(game.documents.Find(game.uri)->lines.size());
}
BENCHMARK(BM_DiagnosticsAfterAChange)->Unit(benchmark::kMillisecond);

// Completion in the same script: keywords after "<", label numbers of all
// 500 labels in a jump target, file names in a picture argument.
void BM_Completion(benchmark::State& state) {
    LongGame game;
    const std::vector<std::u16string>& lines = game.documents.Find(game.uri)->lines;
    const TextDocumentPosition at[] = {
        {game.uri, {1, 1}},                                      // "<"
        {game.uri, {9, static_cast<int>(lines[9].size()) - 3}},  // a jump target
        {game.uri, {3, 13}},                                     // a picture
    };
    const TextDocumentPosition& where = at[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(Serialise(Completion(game.workspace, where, {})));
}
BENCHMARK(BM_Completion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The real server on the demo: every script opened, then hovers,
// completions and the outline; its peak memory (VmHWM) before it exits.
void BM_ServerMemoryOnTheDemo(benchmark::State& state) {
    const std::string demo = KOBRI_SOURCE_DIR "/examples/demo";
    for (auto _ : state) {
        int toServer[2], fromServer[2];
        if (pipe(toServer) != 0 || pipe(fromServer) != 0) {
            state.SkipWithError("no pipes");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(toServer[0], 0);
            dup2(fromServer[1], 1);
            close(toServer[1]);
            close(fromServer[0]);
            execl(KOBRI_LSP, "kobri-lsp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toServer[0]);
        close(fromServer[1]);
        MessageReader reader;
        const auto send = [&](const Json& message) {
            const std::string body = Serialise(message);
            const std::string framed =
                "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            if (write(toServer[1], framed.data(), framed.size()) !=
                static_cast<ssize_t>(framed.size()))
                throw std::runtime_error("the server stopped reading");
        };
        // Reads until the response to id arrives.
        const auto await = [&](int id) {
            for (;;) {
                MessageReader::Result r = reader.Next();
                if (r.status == MessageReader::Status::Message) {
                    const Json m = Json::parse(r.body);
                    if (m.contains("id") && m["id"] == id) return;
                    continue;
                }
                char buffer[65536];
                const ssize_t n = read(fromServer[0], buffer, sizeof buffer);
                if (n <= 0) throw std::runtime_error("the server ended early");
                reader.Feed(std::string_view(buffer, static_cast<size_t>(n)));
            }
        };
        int id = 0;
        send({{"jsonrpc", "2.0"},
              {"id", ++id},
              {"method", "initialize"},
              {"params", {{"capabilities", Json::object()}}}});
        await(id);
        for (const auto& entry : fs::directory_iterator(demo)) {
            if (entry.path().extension() != ".txt") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            const std::string uri = UriOfPath(entry.path().string());
            send({{"jsonrpc", "2.0"},
                  {"method", "textDocument/didOpen"},
                  {"params",
                   {{"textDocument",
                     {{"uri", uri},
                      {"languageId", "kobri"},
                      {"version", 1},
                      {"text", Utf16ToUtf8(DecodeText(bytes))}}}}}});
            for (const char* method : {"textDocument/hover", "textDocument/completion",
                                       "textDocument/definition", "textDocument/documentSymbol"}) {
                send({{"jsonrpc", "2.0"},
                      {"id", ++id},
                      {"method", method},
                      {"params",
                       {{"textDocument", {{"uri", uri}}},
                        {"position", {{"line", 3}, {"character", 1}}}}}});
                await(id);
            }
        }
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        double peakKb = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKb = std::stod(line.substr(6));
        send({{"jsonrpc", "2.0"}, {"id", ++id}, {"method", "shutdown"}});
        await(id);
        send({{"jsonrpc", "2.0"}, {"method", "exit"}});
        close(toServer[1]);
        close(fromServer[0]);
        int exitStatus = 0;
        waitpid(pid, &exitStatus, 0);
        state.counters["peak_rss_mb"] = peakKb / 1024;
        if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0)
            state.SkipWithError("the server did not exit cleanly");
    }
}
BENCHMARK(BM_ServerMemoryOnTheDemo)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
