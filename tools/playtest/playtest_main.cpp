// kobri-playtest: runs a game headless and deterministically, on the test
// host's virtual clock, with scripted input. Authors use it to play a game
// through; the project's tests use it to drive fixtures.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/bound_format.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "player/engine/startup.h"
#include "tools/playtest/playtest_options.h"
#include "tools/playtest/state_json.h"

namespace {

using namespace kobri;

int Fail(const std::string& message) {
    std::fprintf(stderr, "kobri-playtest: %s\n", message.c_str());
    return 2;
}

std::string ReadFileOrThrow(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + what + " " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Clock = std::chrono::steady_clock;

int RunPlaytest(const playtest::Options& options, Clock::time_point started) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(options.game, ec)) throw std::runtime_error("no such game: " + options.game);

    ResourcePaths paths;
    paths.windowsFolder = DefaultWindowsFolder();
    if (fs::is_directory(options.game, ec)) {
        paths.appFolder = fs::absolute(options.game).lexically_normal().string();
        while (paths.appFolder.size() > 1 && paths.appFolder.back() == '/')
            paths.appFolder.pop_back();
    } else {
        // A game program: its own file may carry an archive, and its image
        // size field says where the player image ends.
        const std::string bytes = ReadFileOrThrow(options.game, "game file");
        const auto imageSize = FindImageSizeField(bytes);
        if (!imageSize)
            throw std::runtime_error(options.game + " is not a game program of this kit");
        paths.ownProgramFile = fs::absolute(options.game).string();
        paths.appFolder = fs::absolute(options.game).parent_path().string();
        paths.playerImageSize = *imageSize;
    }

    std::vector<ScriptedEvent> events;
    if (options.inputs)
        events = ParseScriptedEvents(ReadFileOrThrow(*options.inputs, "inputs file"));

    std::unique_ptr<std::ofstream> trace;
    if (options.trace) {
        trace = std::make_unique<std::ofstream>(*options.trace, std::ios::binary | std::ios::trunc);
        if (!*trace) throw std::runtime_error("cannot write trace file " + *options.trace);
    }
    if (options.snapDir) {
        fs::create_directories(*options.snapDir, ec);
        if (!fs::is_directory(*options.snapDir))
            throw std::runtime_error("cannot make snapshot folder " + *options.snapDir);
    }

    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    TestHost host(*fonts, *pictures);
    host.timeoutMs = options.timeoutMs;
    host.maxLines = options.maxLines;
    if (options.wallTimeoutMs) {
        // Checked by the host between lines and at every yield, so a script
        // that never lets virtual time pass still ends on time.
        // (Capped at a century, which the clock's count still holds.)
        const int64_t ms = std::min<int64_t>(*options.wallTimeoutMs, 3'155'760'000'000);
        const Clock::time_point deadline = started + std::chrono::milliseconds(ms);
        host.outOfRealTime = [deadline] { return Clock::now() >= deadline; };
    }
    host.Queue(events);
    if (trace)
        host.onLine = [&](int index, const std::u16string& line) {
            *trace << index << '\t' << Utf16ToUtf8(line) << '\n';
        };
    if (options.snapDir)
        host.onSnap = [&](const std::string& name, PixelView screen) {
            SavePixelsPng(screen, *options.snapDir + "/" + name + ".png");
        };

    Player player(host, paths);
    host.SetInputSink(&player);

    const StartupDecision decision = DecideStartup(GatherStartupFacts(paths, std::u16string()));
    player.startup.BoundMode = decision.boundMode;
    player.startup.scriptName = decision.scriptName;
    if (options.script) player.startup.scriptName = Utf8ToUtf16(*options.script);
    if (player.startup.scriptName.empty())
        throw std::runtime_error("the game has no top.txt; name the first script with --script");

    std::string end = "idle";
    std::string stopMessage;
    try {
        player.RunGameWindow();
    } catch (const ProgramEnded& e) {
        end = EndName(e.reason);
    } catch (const RunStopped& s) {
        end = StopName(s.why);
        stopMessage = s.message;
    }
    if (trace) trace->flush();
    if (options.snapDir)
        SavePixelsPng(player.graphics.Fore.view(), *options.snapDir + "/final.png");
    if (options.state) {
        std::ofstream out(*options.state, std::ios::binary | std::ios::trunc);
        out << playtest::StateJson(player, host, end);
        if (!out) throw std::runtime_error("cannot write state file " + *options.state);
    }
    if (end == "input-mismatch") {
        std::fprintf(stderr, "kobri-playtest: %s\n", stopMessage.c_str());
        return 1;
    }
    // Which of the limits ended the run.
    if (end == "timeout") std::fprintf(stderr, "kobri-playtest: %s\n", stopMessage.c_str());
    std::printf("%s\n", end.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(playtest::UsageText(), stdout);
            return 0;
        }
    playtest::Options options;
    try {
        options = playtest::ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "kobri-playtest: %s\n%s", e.what(), playtest::UsageText());
        return 2;
    }
    // Glyphs and pictures come from Qt, which needs no display for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    try {
        return RunPlaytest(options, started);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
