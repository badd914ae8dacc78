// kobri-pack: the binder's project build without a window, for scripts and
// Makefiles. Log lines go to standard output; a failing step ends the
// build with a message on standard error and exit status 1. A signal that
// stops it leaves no copies and no part of a game behind.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/archive_file.h"
#include "binder/binder_paths.h"
#include "binder/build_view.h"
#include "binder/own_temporaries.h"
#include "binder/project_build.h"
#include "binder/signal_cleanup.h"
#include "platform/paths.h"

namespace {

using namespace kobri::binder;
namespace fs = std::filesystem;

const char kUsage[] =
    "usage: kobri-pack PROJECT.kpr\n"
    "Binds the files a project file lists into one game program, as kobribind's\n"
    "project build does, without a window. The first line of the project names\n"
    "the program to write (beside the project file when it has no folder); every\n"
    "further line names a file to bind. Relative paths count from the project\n"
    "file's folder. KOBRI.lib must lie beside kobri-pack.\n"
    "Exit status: 0 when the game was written, 1 when a step failed, 2 on bad\n"
    "arguments.\n";

// The binder's texts end their lines with CR LF; a terminal wants LF.
std::string Unix(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out.push_back(text[i]);
    return out;
}

class StandardStreams : public BuildView {
  public:
    void LogLine(const std::string& text) override {
        std::printf("%s\n", Unix(text).c_str());
        std::fflush(stdout);
    }
    StepAnswer AskAboutFailure(const std::string& description,
                               const std::string& context) override {
        std::fprintf(stderr, "kobri-pack: %s\n", Unix(description).c_str());
        if (!context.empty()) std::fprintf(stderr, "kobri-pack: %s\n", Unix(context).c_str());
        return StepAnswer::Abort;
    }
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "kobri-pack: %s\n", Unix(text).c_str());
    }
};

constexpr char kWorkFolderPrefix[] = "kobri-pack-";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    CleanUpOnSignals();
    std::error_code ec;
    const std::string projectPath = fs::absolute(argv[1], ec).lexically_normal().string();
    BinderPlace place;
    place.appFolder = kobri::RunningProgramFolder();
    place.baseFolder = fs::path(projectPath).parent_path().string();

    // A private work folder, so that builds running side by side (make -j)
    // never share their copies. What killed builds left there goes first.
    const char* tmp = std::getenv("TMPDIR");
    const std::string temporaryFolder = tmp && *tmp ? tmp : "/tmp";
    RemoveLeftFolders(temporaryFolder, kWorkFolderPrefix);
    kobri::FileHandle workFolderLock;
    try {
        workFolderLock =
            CreateOwnTemporaryFolder(temporaryFolder, kWorkFolderPrefix, place.workFolder);
    } catch (const kobri::ArchiveFileError& e) {
        std::fprintf(stderr, "kobri-pack: cannot make a work folder in %s: %s\n",
                     temporaryFolder.c_str(), e.description().c_str());
        return 1;
    }
    bool done = false;
    {
        const RemovedOnSignal workFolder(place.workFolder, RemovedOnSignal::What::Folder);
        StandardStreams view;
        done = BuildFromProject(projectPath, place, view);
        fs::remove_all(place.workFolder, ec);
    }
    return done ? 0 : 1;
}
