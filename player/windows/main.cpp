// KOBRI: the player. Decides where the game comes from, refuses a second
// copy of the same game, then runs the game window; for authors, from a
// script line (--warp) and reloading changed scripts (--watch).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/qt_translations.h"
#include "platform/run_folder.h"
#include "player/engine/player.h"
#include "player/engine/startup.h"
#include "player/windows/form1.h"
#include "player/windows/form2.h"
#include "player/windows/game_session.h"
#include "player/windows/image_size.h"
#include "player/windows/player_options.h"
#include "player/windows/qt_host.h"
#include "tools/game_files/game_folder.h"

namespace {

using namespace kobri;

// The game a warp or a watch plays: KOBRI's own bound game, else the game
// folder of the script file named, else the loose game in KOBRI's folder.
// Throws std::runtime_error when there is none a route could be looked for
// in.
SessionOptions SessionFor(const PlayerOptions& options, const ResourcePaths& own) {
    namespace fs = std::filesystem;
    SessionOptions s;
    s.warp = options.warp;
    s.route = options.route;
    for (const std::string& t : options.enterTexts) s.enterTexts.push_back(Utf8ToUtf16(t));
    s.watch = options.watch;

    const StartupDecision ownStart =
        DecideStartup(GatherStartupFacts(own, Utf8ToUtf16(options.commandLine)));
    std::error_code ec;
    if (ownStart.choice == StartChoice::Bound) {
        s.game = own.ownProgramFile;
        s.paths = own;
    } else if (options.warp && fs::is_regular_file(options.warp->file, ec)) {
        const std::string file = fs::absolute(options.warp->file).lexically_normal().string();
        const std::optional<std::string> folder = GameFolderOf(file);
        if (!folder)
            throw std::runtime_error(options.warp->file +
                                     " belongs to no game: no folder from its own upwards "
                                     "holds a top.txt");
        s.warp->file = file;
        s.game = *folder;
        s.paths = OpenGamePaths(*folder, own.windowsFolder);
    } else if (ownStart.choice == StartChoice::LooseTop) {
        s.game = own.appFolder;
        s.paths = own;
    } else {
        throw std::runtime_error("--warp and --watch play a game with a top.txt, and " +
                                 own.appFolder + " holds none");
    }
    const StartupDecision start = DecideStartup(GatherStartupFacts(s.paths, std::u16string()));
    s.boundMode = start.boundMode;
    s.scriptName = start.scriptName;
    return s;
}

int RunSession(SessionOptions options) {
    // Each game saves in a folder of its own.
    const GameFolders folders =
        GameWindowsFolders(GameFolderName(options.paths, options.boundMode));
    options.paths.windowsFolder = folders.windows;
    options.paths.sharedSaveFolder = folders.sharedSaves;
    // The run's temporary files; EndProgram removes them before the process
    // ends (it never returns here), and a run that was killed leaves them
    // for the next one to remove.
    RunFolder runFolder(options.paths.windowsFolder);
    options.paths.tempFolder = runFolder.path();
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    Form2 window;
    QtHost host(window, *fonts, *pictures);
    GameSession session(window, host, *fonts, *pictures, options);
    try {
        session.Prepare();
    } catch (const std::exception& e) {
        // The line cannot be reached, or the game not opened: no window.
        std::fprintf(stderr, "KOBRI: %s\n", e.what());
        return 2;
    }
    window.show();
    window.activateWindow();
    window.setFocus();
    session.Run();
    // Execution passed the end of the table: the window stays open, idle,
    // until the reader closes it (which ends through EndProgram).
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // --help needs no display; everything else is read once Qt has taken
    // its own options (-platform ...) out of the command line.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(PlayerUsageText(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    InstallQtTranslations(app);
    PlayerOptions options;
    try {
        std::vector<std::string> args;
        for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
        options = ParsePlayerOptions(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "KOBRI: %s\n%s", e.what(), PlayerUsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(PlayerUsageText(), stdout);
        return 0;
    }

    const std::string programFile = RunningProgramFile();
    // The lock is named after the program file and lives in the folder all
    // games share, before anything is known of the game.
    InstanceLock lock(programFile, DefaultWindowsFolder());
    if (!lock.acquired()) {
        MessageRequest request;
        request.text = u"KOBRIで作成されたソフトは多重起動できません。申しわけございません。";
        request.title = u"KOBRI - 警告";
        ShowStandaloneMessage(nullptr, request);
        return 0;
    }

    ResourcePaths paths;
    paths.appFolder = RunningProgramFolder();
    paths.ownProgramFile = programFile;
    paths.playerImageSize = EmbeddedImageSize();

    if (options.warp || options.watch) {
        SessionOptions session;
        try {
            session = SessionFor(options, paths);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "KOBRI: %s\n", e.what());
            return 2;
        }
        return RunSession(std::move(session));
    }

    StartupDecision decision =
        DecideStartup(GatherStartupFacts(paths, Utf8ToUtf16(options.commandLine)));

    if (decision.choice == StartChoice::Launcher) {
        Form1 launcher;
        if (launcher.exec() != QDialog::Accepted) return 0;
        decision.scriptName = FromQString(launcher.scriptName());
    }
    SessionOptions plain;
    plain.paths = paths;
    plain.boundMode = decision.boundMode;
    plain.scriptName = decision.scriptName;
    return RunSession(std::move(plain));
}
