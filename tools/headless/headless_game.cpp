/*
 * Opens a game and runs it without a window on the test host. HeadlessGame builds the Windows
 * folder, then the run folder in it, then the paths from OpenGamePaths, then the Player, and then
 * chooses the first script. Run and Resume both go through RunToOutcome, which turns the player's
 * end and the host's stop exceptions into a RunOutcome.
 */
#include "tools/headless/headless_game.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "player/engine/script_store.h"
#include "player/engine/startup.h"

namespace kobri {

namespace fs = std::filesystem;

RunOutcome RunToOutcome(const std::function<void()>& step) {
    try {
        step();
        return {"idle", "", std::nullopt};
    } catch (const ProgramEnded& e) {
        return {EndName(e.reason), "", std::nullopt};
    } catch (const RunStopped& s) {
        return {StopName(s.why), s.message, s.wait};
    }
}

HeadlessWindowsFolder::HeadlessWindowsFolder(const std::optional<std::string>& named) {
    if (named) {
        path_ = *named;
    } else if (const char* own = std::getenv("KOBRI_WINDOWS_DIR"); own && *own) {
        path_ = own;
    } else {
        std::string pattern = (fs::temp_directory_path() / "kobri-windows-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of pattern in place and makes the folder. The early return
        // skips the slash trimming and the creation that follow, which only named folders need.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary Windows folder in " +
                                     fs::temp_directory_path().string());
        path_ = pattern;
        private_ = true;
        return;
    }
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    std::error_code ec;
    // The error is ignored on purpose: the is_directory test below is the real check, and a folder
    // that already exists passes it.
    fs::create_directories(path_, ec);
    if (!fs::is_directory(path_)) throw std::runtime_error("cannot make Windows folder " + path_);
}

HeadlessWindowsFolder::~HeadlessWindowsFolder() {
    // Only the private temporary folder is removed; a named folder may hold a real player's saves.
    if (!private_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ChooseFirstScript(Player& player, const std::optional<std::u16string>& named) {
    const StartupDecision decision =
        DecideStartup(GatherStartupFacts(player.paths, std::u16string()));
    player.startup.BoundMode = decision.boundMode;
    // A named script replaces only the name; BoundMode still follows the start-up decision.
    player.startup.scriptName = named ? *named : decision.scriptName;
    if (player.startup.scriptName.empty())
        throw std::runtime_error("the game has no top.txt; name the first script (--script)");
}

HeadlessGame::HeadlessGame(const Options& options, FontEngine& fonts, PictureDecoder& pictures)
    : host(fonts, pictures), windows_(options.windowsDir), run_(windows_.path()) {
    ResourcePaths paths = OpenGamePaths(options.game, windows_.path());
    paths.tempFolder = run_.path();
    player_ = std::make_unique<Player>(host, std::move(paths));
    ChooseFirstScript(*player_, options.script);
}

RunOutcome HeadlessGame::Run() {
    return RunToOutcome([&] { player_->RunGameWindow(); });
}

RunOutcome HeadlessGame::Resume() {
    return RunToOutcome([&] { RunFromCurrentLine(*player_); });
}

}  // namespace kobri
