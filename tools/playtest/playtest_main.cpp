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

#include "platform/encoding.h"
#include "platform/qt/qt_services.h"
#include "platform/test_host.h"
#include "tools/headless/headless_game.h"
#include "tools/playtest/playtest_options.h"
#include "tools/playtest/state_json.h"
#include "tools/warp/warp.h"

namespace {

using namespace kobri;

// Any exception out of RunPlaytest ends here with exit status 2, the status the usage text gives
// for bad arguments or files.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kobri-playtest: %s\n", message.c_str());
    return 2;
}

// Reads the whole file as bytes; what names the file's role in the error, as in "cannot read
// inputs file x.txt".
std::string ReadFileOrThrow(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + what + " " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using Clock = std::chrono::steady_clock;

// Every input and output is opened before the game is built, so an unreadable inputs file or an
// unwritable trace or snapshot folder stops things with status 2 before any script runs. Returns 1
// only when scripted input did not fit and 0 for every other end.
int RunPlaytest(const playtest::Options& options, Clock::time_point started) {
    namespace fs = std::filesystem;
    std::vector<ScriptedEvent> events;
    if (options.inputs)
        events = ParseScriptedEvents(ReadFileOrThrow(*options.inputs, "inputs file"));

    std::unique_ptr<std::ofstream> trace;
    if (options.trace) {
        trace = std::make_unique<std::ofstream>(*options.trace, std::ios::binary | std::ios::trunc);
        if (!*trace) throw std::runtime_error("cannot write trace file " + *options.trace);
    }
    if (options.snapDir) {
        std::error_code ec;
        // The error code is ignored; the is_directory check below covers both a failed creation
        // and a path that exists but is not a folder.
        fs::create_directories(*options.snapDir, ec);
        if (!fs::is_directory(*options.snapDir))
            throw std::runtime_error("cannot make snapshot folder " + *options.snapDir);
    }

    // fonts and pictures go by reference to both the game and the warp; being declared first, they
    // are destroyed after both.
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    HeadlessGame::Options opening;
    opening.game = options.game;
    if (options.script) opening.script = Utf8ToUtf16(*options.script);
    opening.windowsDir = options.windowsDir;
    HeadlessGame game(opening, *fonts, *pictures);
    TestHost& host = game.host;
    host.timeoutMs = options.timeoutMs;
    host.maxLines = options.maxLines;
    // started is taken at the very top of main, so the real-time budget also counts option parsing
    // and Qt start-up.
    if (options.wallTimeoutMs) {
        // Checked by the host between lines and at every yield, so a script
        // that never lets virtual time pass still ends on time.
        // (Capped at a century, which the clock's count still holds.)
        const int64_t ms = std::min<int64_t>(*options.wallTimeoutMs, 3'155'760'000'000);
        const Clock::time_point deadline = started + std::chrono::milliseconds(ms);
        host.outOfRealTime = [deadline] { return Clock::now() >= deadline; };
    }
    host.Queue(events);
    // The callback holds trace by reference and writes each line the host reports as its index, a
    // tab and the line in UTF-8.
    if (trace)
        host.onLine = [&](int index, const std::u16string& line) {
            *trace << index << '\t' << Utf16ToUtf8(line) << '\n';
        };
    // Each "snap NAME" event becomes NAME.png in the folder; a snap named "final" is overwritten
    // by the end picture written below.
    if (options.snapDir)
        host.onSnap = [&](const std::string& name, PixelView screen) {
            SavePixelsPng(screen, *options.snapDir + "/" + name + ".png");
        };

    std::optional<warp::Warp> warped;
    if (options.warp) {
        warp::WarpOptions w;
        w.target = *options.warp;
        for (const std::string& t : options.enterTexts) w.enterTexts.push_back(Utf8ToUtf16(t));
        w.route = options.route;
        w.firstScript = opening.script;
        w.windowsFolder = game.windowsFolder();
        warped = warp::WarpTo(options.game, w, *fonts, *pictures);
        // The player takes the warp's state and the host takes its media devices before the run
        // starts, so the run begins at the warp line.
        game.player().Restore(warped->state);
        host.AdoptMediaDevices(warped->music);
    }
    // Resume is used only after a warp restored state; otherwise Run is used.
    const RunOutcome outcome = warped ? game.Resume() : game.Run();
    // The trace is flushed before the state file and the exit status, so it is complete even when
    // the run ends in input-mismatch.
    if (trace) trace->flush();
    if (options.snapDir)
        SavePixelsPng(game.player().graphics.Fore.view(), *options.snapDir + "/final.png");
    if (options.state) {
        std::ofstream out(*options.state, std::ios::binary | std::ios::trunc);
        // The state file is written whatever the end, input-mismatch included, because the exit
        // check comes after it. Warp details are added only for a warped run.
        out << playtest::StateJson(game.player(), host, outcome, warped ? &*warped : nullptr);
        if (!out) throw std::runtime_error("cannot write state file " + *options.state);
    }
    // Only input that did not fit gives status 1; its message goes to standard error and no end
    // name is printed.
    if (outcome.end == "input-mismatch") {
        std::fprintf(stderr, "kobri-playtest: %s\n", outcome.message.c_str());
        return 1;
    }
    // Which of the limits ended the run.
    if (outcome.end == "timeout") std::fprintf(stderr, "kobri-playtest: %s\n", outcome.message.c_str());
    // The end name, such as "timeout", goes to standard output; a timeout still exits with 0.
    std::printf("%s\n", outcome.end.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This is taken first, so the wall-clock limit counts from the start of the process.
    const Clock::time_point started = Clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before parsing, so --help anywhere on the line wins over any error in the
    // other arguments.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(playtest::UsageText(), stdout);
            return 0;
        }
    playtest::Options options;
    try {
        options = playtest::ParseOptions(args);
    } catch (const std::invalid_argument& e) {
        // A parse error prints its message followed by the full usage text and exits with 2.
        std::fprintf(stderr, "kobri-playtest: %s\n%s", e.what(), playtest::UsageText());
        return 2;
    }
    // Glyphs and pictures come from Qt, which needs no display for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so playtest's own options are never read as Qt options.
    // qtArgc must outlive app, because QGuiApplication keeps a reference to it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    try {
        // Any std::exception from the run becomes a message on standard error and status 2.
        return RunPlaytest(options, started);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
