// KOBRI: the player. Decides where the game comes from, refuses a second
// copy of the same game, then runs the game window.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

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
#include "player/windows/image_size.h"
#include "player/windows/qt_host.h"

namespace {

using namespace kobri;

const char kUsage[] =
    "usage: KOBRI [SCRIPT]\n"
    "Plays a game. A bound game starts with the top.txt stored inside it; otherwise\n"
    "KOBRI plays top.txt from its own folder when there is one, else SCRIPT (only its\n"
    "file name counts, looked up in KOBRI's own folder), else it asks for a script\n"
    "name. Each game saves in a folder of its own, $XDG_DATA_HOME/kobri/GAME\n"
    "(default ~/.local/share/kobri/GAME), GAME being a bound game's file name or the\n"
    "game folder's name; a save it lacks is still loaded from $XDG_DATA_HOME/kobri.\n"
    "With $KOBRI_WINDOWS_DIR set, every game saves there instead. A second copy of\n"
    "the same program file refuses to start.\n"
    "Exit status: 0 when the game ended or its window was closed, 1 when the first\n"
    "script could not be read or Abort was chosen after a script error.\n";

// The command line as one text, as the player has always taken it: the
// arguments after the program name joined by blanks.
std::u16string CommandLineText(const QStringList& arguments) {
    return FromQString(arguments.mid(1).join(QLatin1Char(' ')));
}

int RunGame(ResourcePaths paths, int16_t boundMode, const std::u16string& scriptName) {
    // The run's temporary files; EndProgram removes them before the process
    // ends (it never returns here), and a run that was killed leaves them
    // for the next one to remove.
    RunFolder runFolder(paths.windowsFolder);
    paths.tempFolder = runFolder.path();
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    Form2 window;
    QtHost host(window, *fonts, *pictures);
    Player player(host, std::move(paths));
    player.startup.BoundMode = boundMode;
    player.startup.scriptName = scriptName;
    window.show();
    window.activateWindow();
    window.setFocus();
    player.RunGameWindow();
    // Execution passed the end of the table: the window stays open, idle,
    // until the reader closes it (which ends through EndProgram).
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    InstallQtTranslations(app);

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

    StartupDecision decision =
        DecideStartup(GatherStartupFacts(paths, CommandLineText(QApplication::arguments())));

    if (decision.choice == StartChoice::Launcher) {
        Form1 launcher;
        if (launcher.exec() != QDialog::Accepted) return 0;
        decision.scriptName = FromQString(launcher.scriptName());
    }
    const GameFolders folders = GameWindowsFolders(GameFolderName(paths, decision.boundMode));
    paths.windowsFolder = folders.windows;
    paths.sharedSaveFolder = folders.sharedSaves;
    return RunGame(paths, decision.boundMode, decision.scriptName);
}
