/*
 * Test fixtures: TempFolder makes a unique temporary directory and removes it with all its
 * contents when destroyed, Slurp and RunCommand capture a file's bytes and a shell command's
 * output, and TestPlayer joins a Player to a TestHost over its own game, Windows and run folders.
 * A test writes a script with RunScriptText, or prepares one and calls Run; the returned string
 * and outcome tell how the run stopped.
 */
#include "support/test_player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/bmp_decoder.h"

namespace kobri::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobri-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; without a folder no test can go on, so the process
    // aborts.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ProgramRun RunCommand(const std::string& commandLine) {
    TempFolder work;
    const std::string out = work.path() + "/out", err = work.path() + "/err";
    // The parentheses make a whole pipeline or command list share one redirection.
    const int status =
        std::system(("(" + commandLine + ") >'" + out + "' 2>'" + err + "'").c_str());
    // A run ended by a signal gets status -1; both files are read before work's destructor deletes
    // them.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

TestPlayer::TestPlayer() : TestPlayer(std::string()) {}

TestPlayer::TestPlayer(const std::string& sharedWindowsFolder) {
    ResourcePaths paths;
    paths.appFolder = game.path();
    // An empty sharedWindowsFolder means this player's own windows folder.
    paths.windowsFolder = sharedWindowsFolder.empty() ? windows.path() : sharedWindowsFolder;
    // The run folder is made inside the chosen Windows folder before the player, whose temporary
    // folder it becomes.
    run = std::make_unique<RunFolder>(paths.windowsFolder);
    paths.tempFolder = run->path();
    paths.ownProgramFile = game.path() + "/KOBRI";
    paths.playerImageSize = 100000;
    player = std::make_unique<Player>(host, paths);
    host.maxLines = 1000000;
    host.expectedScreen = [this] { return player->graphics.Fore.view(); };
}

std::string TestPlayer::RunScriptText(const std::string& script) {
    std::string text;
    size_t start = 0;
    // Splits on LF and rejoins with CR LF; the <= lets a trailing newline leave an empty last
    // piece, so "a\n" becomes "a\r\n".
    while (start <= script.size()) {
        const size_t nl = script.find('\n', start);
        text += script.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl == std::string::npos) break;
        text += "\r\n";
        start = nl + 1;
    }
    game.Write("top.txt", text);
    player->startup.scriptName = u"Top.txt";
    return Run();
}

std::string TestPlayer::Run() {
    outcome = RunToOutcome([&] { player->RunGameWindow(); });
    // A screen mismatch the host recorded replaces whatever end the run itself reached.
    if (!host.shownMismatch().empty()) outcome = {"screen-mismatch", host.shownMismatch(), {}};
    return outcome.end;
}

}  // namespace kobri::testing
