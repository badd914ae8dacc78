#pragma once
// One way to open a game and run it to an outcome without a window, for
// every headless user of the engine: kobri-playtest, the tests, the fuzzer,
// the benchmarks (and the author tools to come). They all run the real
// engine on the test host.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/run_folder.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "tools/game_files/game_source.h"

namespace kobri {

// How a run ended. end is "end", "closed", "abort" or "failed" when the
// player ended, "idle" when execution passed the end of the script table,
// and "waiting", "timeout" or "input-mismatch" when the run stopped.
struct RunOutcome {
    std::string end;
    std::string message;             // why the run stopped
    std::optional<WaitReason> wait;  // for "waiting": the wait it stopped at
};

// Runs one step of a player on the test host (the game window's load step,
// a run resumed after a restore ...) and says how it ended. Anything but
// the end of the player or a stop of the host passes through.
RunOutcome RunToOutcome(const std::function<void()>& step);

// The Windows folder of a headless run, where saves and temporary files
// go: the folder named, else $KOBRI_WINDOWS_DIR, else a private temporary
// folder that goes away with this object, so that a run never reads or
// deletes a real player's files. Named folders are made when missing.
class HeadlessWindowsFolder {
  public:
    explicit HeadlessWindowsFolder(const std::optional<std::string>& named = std::nullopt);
    ~HeadlessWindowsFolder();
    HeadlessWindowsFolder(const HeadlessWindowsFolder&) = delete;
    HeadlessWindowsFolder& operator=(const HeadlessWindowsFolder&) = delete;
    const std::string& path() const { return path_; }
    bool isPrivate() const { return private_; }

  private:
    std::string path_;
    bool private_ = false;
};

// Sets the first script as the player's start-up decides it (a bound game,
// a loose top.txt), or to the one named. Throws std::runtime_error when
// there is none.
void ChooseFirstScript(Player& player, const std::optional<std::u16string>& named);

// A game opened for a headless run (OpenGamePaths): its Windows folder with
// the run's own folder for temporary files in it, the test host and the
// player, ready to run.
class HeadlessGame {
  public:
    struct Options {
        std::string game;                       // a game folder or game program file
        std::optional<std::u16string> script;   // the first script, if not top.txt
        std::optional<std::string> windowsDir;  // see HeadlessWindowsFolder
    };
    HeadlessGame(const Options& options, FontEngine& fonts, PictureDecoder& pictures);

    TestHost host;
    Player& player() { return *player_; }
    const std::string& windowsFolder() const { return windows_.path(); }

    // The game window's load step: the whole game from its first script.
    RunOutcome Run();
    // Goes on from where the player's state stands (after Restore).
    RunOutcome Resume();

  private:
    HeadlessWindowsFolder windows_;
    RunFolder run_;
    std::unique_ptr<Player> player_;
};

}  // namespace kobri
