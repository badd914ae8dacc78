#pragma once
// A fresh player on the test host, with its own temporary game folder and
// Windows folder.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/bmp_decoder.h"
#include "platform/fixed_font_engine.h"
#include "platform/run_folder.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "tools/headless/headless_game.h"

namespace kobri::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    // Writes a file (UTF-8 text as given) below the folder, making folders.
    std::string Write(const std::string& relative, const std::string& content) const;

  private:
    std::string path_;
};

// A whole file's bytes; empty when it cannot be read.
std::string Slurp(const std::string& path);

// A program run through the shell, with what it printed on each stream.
struct ProgramRun {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out, err;
};
ProgramRun RunCommand(const std::string& commandLine);

// Every run also checks what the reader would see: whenever the player
// waits, the test host's screen (built only from the regions the player
// presented) must equal Fore. A run where it does not ends as
// "screen-mismatch", with the first difference as the message.
struct TestPlayer {
    TestPlayer();
    // A player whose Windows folder is another's, as two runs share one.
    explicit TestPlayer(const std::string& sharedWindowsFolder);
    TempFolder game;
    TempFolder windows;
    // The run's own folder for its temporary files, in its Windows folder.
    std::unique_ptr<RunFolder> run;
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    TestHost host{fonts, pictures};
    std::unique_ptr<Player> player;

    // Loads the script text (lines joined with CR LF) as top.txt and runs the
    // game window's load step. Returns how it ended: "end", "closed",
    // "abort", "failed", "idle", "waiting", "timeout", "input-mismatch" or
    // "screen-mismatch".
    std::string RunScriptText(const std::string& script);
    // Runs an already prepared game (startup.scriptName set).
    std::string Run();
    // How the last run ended, with the stop's message and wait.
    RunOutcome outcome;
};

}  // namespace kobri::testing
