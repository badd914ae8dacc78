// Play from a line in the real game window (offscreen): the window a warp
// opens shows the screen and holds the state kobri-playtest has at that
// line, on the same route; with watch, a saved change to the script shows
// at the same place in the same window; and KOBRI refuses a line no route
// reaches, naming the nearest one, before it opens a window; its options
// for authors come before the script name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/qt/qt_services.h"
#include "player/engine/player.h"
#include "player/engine/startup.h"
#include "player/windows/form2.h"
#include "player/windows/game_session.h"
#include "player/windows/player_options.h"
#include "player/windows/qt_host.h"
#include "support/test_player.h"
#include "support/warp_game.h"
#include "tools/game_files/game_source.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;
namespace g = testing::warp_game;
using testing::TempFolder;

struct StoppedAtWait {};
struct TimedOut {};

// The Qt host as KOBRI has it, but for the test: typewriter pauses take no
// real time, and at a wait for the reader the test decides what happens
// (atWait returns true to stop the run there). A wait that nothing ends
// within ten seconds fails the test instead of hanging it.
class ProbeHost : public QtHost {
  public:
    using QtHost::QtHost;
    std::function<bool()> atWait;
    void Sleep(int) override {}
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override {
        if (condition()) return;
        if (reason != WaitReason::Pause && atWait && atWait()) throw StoppedAtWait{};
        bool late = false;
        QTimer::singleShot(10'000, [&] { late = true; });
        QtHost::WaitUntil(reason, [&] { return condition() || late; });
        if (late && !condition()) throw TimedOut{};
    }
    [[noreturn]] void EndProcess(EndReason) override { throw StoppedAtWait{}; }
};

// What kobri-playtest has when it runs the game from the line and stops
// at the first wait: its state file and its last screen.
struct PlaytestRun {
    nlohmann::json state;
    QImage screen;
};

PlaytestRun Playtest(const std::string& game, const std::string& args) {
    TempFolder work;
    const testing::ProgramRun run = testing::RunCommand(
        "KOBRI_WINDOWS_DIR='" + work.path() + "/win' '" KOBRI_PLAYTEST "' --state '" + work.path() +
        "/state.json' --snap-dir '" + work.path() + "' " + args + " '" + game + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    PlaytestRun r;
    r.state = nlohmann::json::parse(testing::Slurp(work.path() + "/state.json"));
    r.screen = QImage(QString::fromStdString(work.path() + "/final.png"))
                   .convertToFormat(QImage::Format_RGB32);
    return r;
}

class WarpWindow : public ::testing::Test {
  protected:
    WarpWindow() {
        testing::WriteWarpGame(game);
        // Off the top strip, where the mouse would show the exit bar.
        QCursor::setPos(500, 400);
    }

    SessionOptions Options(int line) const {
        SessionOptions o;
        o.game = game.path();
        o.paths = OpenGamePaths(game.path(), windows.path());
        const StartupDecision start = DecideStartup(GatherStartupFacts(o.paths, u""));
        o.boundMode = start.boundMode;
        o.scriptName = start.scriptName;
        o.warp = warp::WarpTarget{game.path() + "/top.txt", line};
        return o;
    }

    TempFolder game, windows;
    std::unique_ptr<FontEngine> fonts = CreateQtFontEngine();
    std::unique_ptr<PictureDecoder> pictures = CreateQtPictureDecoder();
};

// The window's screen, once the paint it was asked for has happened.
QImage Shot(Form2& window) {
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ExpectSameScreen(const QImage& window, const QImage& playtest) {
    ASSERT_FALSE(playtest.isNull());
    ASSERT_EQ(window.size(), playtest.size());
    int differing = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixel(x, y) != playtest.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels differ between the window and kobri-playtest";
}

// The flags, string flags and line in the window against the state file.
void ExpectSameState(const Player& player, const nlohmann::json& state) {
    std::vector<double> flags(player.flags.Flag.begin(), player.flags.Flag.end());
    EXPECT_EQ(flags, state["flags"].get<std::vector<double>>());
    std::vector<std::string> strflags;
    for (const std::u16string& s : player.flags.StrFlag) strflags.push_back(Utf16ToUtf8(s));
    EXPECT_EQ(strflags, state["strflags"].get<std::vector<std::string>>());
    EXPECT_EQ(player.script.CurrentLine, state["currentLine"].get<int>());
}

TEST_F(WarpWindow, ShowsTheScreenAndStateKobriPlaytestHasAtTheLine) {
    struct Case {
        int line;
        const char* route;  // nullptr: the first route there
        const char* branch;
    };
    const Case cases[] = {
        {g::kLoopText, nullptr, "left"},  // inside the loop, the picture and music on
        {g::kLast, nullptr, "left"},
        {g::kLast, "right", "right"},  // the route given picks the other branch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + (c.route ? std::string(" by ") + c.route : ""));
        std::string args = "--warp top.txt:" + std::to_string(c.line);
        SessionOptions options = Options(c.line);
        if (c.route) {
            args += std::string(" --route '") + c.route + "'";
            options.route = warp::ParseRoute(c.route);
        }
        const PlaytestRun reference = Playtest(game.path(), args);
        ASSERT_EQ(reference.state["end"], "waiting");

        Form2 window;
        ProbeHost host(window, *fonts, *pictures);
        host.atWait = [] { return true; };
        GameSession session(window, host, *fonts, *pictures, options);
        session.Prepare();
        window.show();
        EXPECT_THROW(session.Run(), StoppedAtWait);

        ExpectSameScreen(Shot(window), reference.screen);
        ExpectSameState(session.player(), reference.state);
        EXPECT_EQ(Utf16ToUtf8(session.player().flags.StrFlag[1]), c.branch);
        EXPECT_EQ(reference.state["warp"]["choices"],
                  nlohmann::json(std::vector<std::string>{c.branch}));
        // The theme started at the first line plays on in the window.
        const std::vector<MediaDevice> music = host.mediaDevices();
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(fs::path(music[0].path).filename(), "theme.wav");
    }
}

TEST_F(WarpWindow, WatchShowsTheSavedChangeAtTheSamePlace) {
    // An editor that writes the file in place, and one that writes a new
    // file and renames it over the old one.
    for (const bool byRename : {false, true}) {
        SCOPED_TRACE(byRename ? "saved by rename" : "saved in place");
        testing::WriteWarpGame(game);
        const std::string script = game.path() + "/top.txt";
        std::string changed = testing::WarpGameScript();
        const std::string before = "loop %Flag03%", after = "changed %Flag03%, %StrFlag01%";
        changed.replace(changed.find(before), before.size(), after);

        Form2 window;
        ProbeHost host(window, *fonts, *pictures);
        SessionOptions options = Options(g::kLoopText);
        options.watch = true;
        GameSession session(window, host, *fonts, *pictures, options);
        int waits = 0;
        host.atWait = [&] {
            if (++waits > 1) return true;
            // At the loop's text: the author saves a change to that line.
            if (byRename) {
                std::ofstream(script + ".new", std::ios::binary) << changed;
                fs::rename(script + ".new", script);
            } else {
                std::ofstream(script, std::ios::binary | std::ios::trunc) << changed;
            }
            return false;
        };
        session.Prepare();
        window.show();
        EXPECT_THROW(session.Run(), StoppedAtWait);
        ASSERT_EQ(waits, 2);

        // The same place (the loop's first turn) with the new text, as a
        // playtest of the changed game shows it.
        const PlaytestRun reference =
            Playtest(game.path(), "--warp top.txt:" + std::to_string(g::kLoopText));
        ExpectSameScreen(Shot(window), reference.screen);
        ExpectSameState(session.player(), reference.state);
        EXPECT_EQ(session.player().flags.Flag[3], 1);
    }
}

TEST(PlayerOptions, AuthorsOptionsComeBeforeTheScriptName) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
        bool warp, route, watch;
        const char* commandLine;
    };
    const Case cases[] = {
        {{}, nullptr, false, false, false, ""},
        {{"my", "game.txt"}, nullptr, false, false, false, "my game.txt"},  // joined, as ever
        {{"--warp", "a/top.txt:3", "--route", "\"x\" > 2", "--watch"},
         nullptr,
         true,
         true,
         true,
         ""},
        {{"--watch", "other.txt"}, nullptr, false, false, true, "other.txt"},
        {{"--warp", "top.txt"}, "--warp needs FILE:LINE", false, false, false, ""},
        {{"--warp"}, "--warp needs a value", false, false, false, ""},
        {{"--warp", "top.txt:3", "start.txt"}, "no SCRIPT", false, false, false, ""},
        {{"--route", "a"}, "choose the way to a --warp line", false, false, false, ""},
        {{"--warp", "t:1", "--route", "a", "--enter", "b"},
         "--enter is for",
         false,
         false,
         false,
         ""},
        {{"--bogus"}, "unknown option --bogus", false, false, false, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        if (c.error) {
            try {
                ParsePlayerOptions(c.args);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
            continue;
        }
        const PlayerOptions o = ParsePlayerOptions(c.args);
        EXPECT_EQ(o.warp.has_value(), c.warp);
        EXPECT_EQ(o.route.has_value(), c.route);
        EXPECT_EQ(o.watch, c.watch);
        EXPECT_EQ(o.commandLine, c.commandLine);
    }
}

TEST_F(WarpWindow, KobriRefusesALineNoRouteReachesAndNamesTheNearest) {
    const testing::ProgramRun run =
        testing::RunCommand("QT_QPA_PLATFORM=offscreen KOBRI_WINDOWS_DIR='" + windows.path() +
                            "' '" KOBRI_PLAYER "' --warp '" + game.path() +
                            "/top.txt:" + std::to_string(g::kLeftLabel) + "'");
    EXPECT_EQ(run.status, 2);
    // Qt may say things of its own first.
    const std::string said =
        "KOBRI: top.txt:8 is not reached by any route; the nearest line a route reaches is "
        "top.txt:9\n";
    ASSERT_GE(run.err.size(), said.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - said.size()), said);
}

}  // namespace
}  // namespace kobri

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
