// kobribind: the binder. With a project file on its command line it builds
// that project at once, showing only its log window; otherwise it opens the
// main window.
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <filesystem>

#include "binder/project_build.h"
#include "binder/windows/binder_session.h"
#include "binder/windows/form1.h"
#include "binder/windows/form2.h"
#include "binder/windows/qt_text.h"
#include "platform/paths.h"
#include "platform/qt/qt_translations.h"

int main(int argc, char** argv) {
    using namespace kobri::binder;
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
