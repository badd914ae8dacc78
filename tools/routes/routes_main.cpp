// kobri-routes: plays every route through a game headless on the real
// engine and reports how each ended, the route graph and the lines no route
// executed.
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/qt/qt_services.h"
#include "tools/game_files/game_source.h"
#include "tools/headless/headless_game.h"
#include "tools/routes/dot_drawing.h"
#include "tools/routes/route_explorer.h"
#include "tools/routes/route_report.h"
#include "tools/routes/routes_options.h"

namespace {

using namespace kobri;
namespace fs = std::filesystem;

// Graphviz dot gets up to two minutes (120,000 ms) to draw the graph.
constexpr int kDotTimeoutMs = 120'000;
// The progress line is redrawn at most once every 250 ms of exploration time.
constexpr int64_t kProgressEveryMs = 250;

void WriteFile(const fs::path& path, const std::string& text) {
    // Binary mode writes the text byte for byte, and trunc replaces any earlier report. The stream
    // state checked after the write catches a failed open as well as a failed write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The routes start as a new reader's game: no saves, and never the
// reader's own Windows folder, whose saves the exploration replaces.
class PrivateWindowsFolder {
  public:
    PrivateWindowsFolder() {
        // mkdtemp replaces the XXXXXX in place in the string's buffer, so pattern then holds the
        // path of the folder it created.
        std::string pattern = (fs::temp_directory_path() / "kobri-routes-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " +
                                     fs::temp_directory_path().string());
        path_ = pattern;
    }
    ~PrivateWindowsFolder() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing. If removal fails, the folder
        // is left behind.
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void WriteReport(const fs::path& dir, const routes::RouteMap& map, const std::string& gameName) {
    std::error_code ec;
    // Failure is ignored here on purpose: the is_directory test below decides, and it also accepts
    // a folder that already exists.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) throw std::runtime_error("cannot make folder " + dir.string());
    WriteFile(dir / "routes.json", routes::RoutesJson(map));
    WriteFile(dir / "routes.dot", routes::RoutesDot(map));
    routes::HtmlGraph graph;
    // Counts the start node plus every choice point and ending, to decide whether the graph is
    // drawn at all.
    const size_t nodes = 1 + map.choicePoints.size() + map.endings.size();
    if (nodes > routes::kMaxDrawnNodes) {
        graph.missingReason = "it has " + std::to_string(nodes) + " nodes, more than " +
                              std::to_string(routes::kMaxDrawnNodes) + " can be drawn readably";
    } else {
        // dot reads the routes.dot written just above, so that write must come first.
        graph = routes::DrawWithDot((dir / "routes.dot").string(), (dir / "routes.svg").string(),
                                    kDotTimeoutMs);
    }
    // The warning is printed whether the graph was too large or dot itself gave no SVG.
    if (!graph.svg)
        std::fprintf(stderr, "kobri-routes: index.html has no graph: %s\n",
                     graph.missingReason.c_str());
    WriteFile(dir / "index.html", routes::RoutesHtml(map, gameName, graph));
}

int Explore(const routes::Options& options) {
    const GameSource source = GameSource::Open(options.game);
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    // Declared before game, so it is destroyed after the game that uses its folder.
    PrivateWindowsFolder windows;
    HeadlessGame::Options opening;
    opening.game = options.game;
    opening.windowsDir = windows.path();
    HeadlessGame game(opening, *fonts, *pictures);

    routes::ExploreOptions explore;
    for (const std::string& t : options.enterTexts) explore.enterTexts.push_back(Utf8ToUtf16(t));
    explore.maxRoutes = options.maxRoutes;
    explore.maxLines = options.maxLines;
    // The time limit is given in seconds and the explorer takes milliseconds.
    explore.maxRealMs = options.timeLimitS * 1000;
    // A line that rewrites itself, for a reader watching; none in a log.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // -1 means nothing has been shown yet. This makes the first report always print, and it tells
    // the code below whether a line needs clearing.
    int64_t shownAt = -1;
    if (terminal)
        explore.onProgress = [&](const routes::ExploreProgress& p) {
            if (shownAt >= 0 && p.elapsedMs - shownAt < kProgressEveryMs) return;
            shownAt = p.elapsedMs;
            // \r returns to the start of the line and ESC[K clears to its end, so a shorter text
            // leaves no leftover characters.
            std::fprintf(stderr, "\r\33[Kkobri-routes: %s", routes::ProgressText(p).c_str());
            std::fflush(stderr);
        };
    const routes::RouteMap map =
        routes::ExploreRoutes(game.player(), source, *fonts, *pictures, explore);
    // The progress line is cleared before the report goes to stdout, which often shares the
    // terminal.
    if (shownAt >= 0) std::fputs("\r\33[K", stderr);

    const std::string text = routes::RoutesText(map);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (options.reportDir) {
        const fs::path given = fs::path(options.game).lexically_normal();
        std::string name = given.filename().string();
        // A path ending in a slash normalises to an empty filename: for "games/foo/" the parent
        // "games/foo" supplies the name "foo".
        if (name.empty()) name = given.parent_path().filename().string();
        WriteReport(*options.reportDir, map, name);
    }
    // Exit codes are 0 when every route ended well and all were explored, 1 otherwise, and 2
    // (below) for bad options or errors.
    return map.AllEndWell() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // --help wins even among otherwise invalid options, since it is checked before parsing.
    // Arguments after "--" are not looked at.
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            std::fputs(routes::UsageText(), stdout);
            return 0;
        }
    }
    routes::Options options;
    try {
        options = routes::ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "kobri-routes: %s\n%s", e.what(), routes::UsageText());
        return 2;
    }
    // Glyphs and pictures come from Qt, which needs no display for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so the tool's own options are never parsed as Qt options.
    int qtArgc = 1;
    // The platform variable above must be set before this object is built, because that is when Qt
    // picks its platform.
    QGuiApplication app(qtArgc, argv);
    try {
        return Explore(options);
    } catch (const std::exception& e) {
        // The game cannot be opened (no such path, not a game, no top.txt),
        // or the report cannot be written.
        std::fprintf(stderr, "kobri-routes: %s\n", e.what());
        return 2;
    }
}
