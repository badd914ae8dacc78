// kobribind: the binder. With a project file on its command line it builds
// that project at once, showing only its log window; otherwise it opens the
// main window.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "binder/project_build.h"
#include "binder/signal_cleanup.h"
#include "binder/windows/binder_session.h"
#include "binder/windows/form1.h"
#include "binder/windows/form2.h"
#include "binder/windows/qt_text.h"
#include "platform/paths.h"
#include "platform/qt/qt_translations.h"

namespace {

const char kUsage[] =
    "usage: kobribind                 open the binder's window\n"
    "       kobribind PROJECT.kpr     build the project at once, showing only the log\n"
    "Binds a game's files into one game program, a copy of KOBRI.lib (which must lie\n"
    "beside kobribind's real file) with the files appended. In a project file the\n"
    "first line names the program to write (beside the project file when it has no\n"
    "folder) and every further line a file to bind; relative paths count from\n"
    "kobribind's folder, then from the project file's. The copies of a build go to\n"
    "BindTemp beside kobribind, or, when that folder cannot be written, to BindTemp\n"
    "in $KOBRI_WINDOWS_DIR (else $XDG_DATA_HOME/kobri, default ~/.local/share/kobri).\n"
    "Exit status: 0 when the window was closed or the project was built, 1 when a\n"
    "step of the project build failed.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace kobri::binder;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Before the toolkit starts any thread of its own.
    CleanUpOnSignals();
    QApplication app(argc, argv);
    kobri::InstallQtTranslations(app);
    // The command line is one text: the arguments joined by blanks.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    const std::string appFolder = kobri::RunningProgramFolder();

    BinderSession session;
    Form2 log(session);
    if (commandLine.contains(QStringLiteral(".kpr"), Qt::CaseInsensitive)) {
        session.unattended = true;
        // A relative project path counts from where the binder was started.
        std::error_code ec;
        const std::string projectPath =
            std::filesystem::absolute(ToPath(commandLine), ec).lexically_normal().string();
        int status = 0;
        QTimer::singleShot(0, [&] {
            session.buildRunning = true;
            session.buildDone = BuildFromProject(projectPath, PlaceOfBinder(appFolder), log);
            session.buildRunning = false;
            status = session.buildDone ? 0 : 1;
        });
        const int quitStatus = QApplication::exec();
        return status != 0 ? status : quitStatus;
    }
    Form1 window(session, log, appFolder);
    window.show();
    return QApplication::exec();
}
