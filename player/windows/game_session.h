#pragma once
// The game in its window, for KOBRI: from the start as always, or from a
// script line (--warp: the state the first route there leads to, found
// headless, then carried into the window with its music), and with --watch
// again and again: when a script the game runs changes, the game warps
// anew to the line the window was at, in the same window.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font_engine.h"
#include "platform/picture_decoder.h"
#include "player/engine/player.h"
#include "tools/game_files/game_source.h"
#include "tools/warp/warp.h"

namespace kobri {

class Form2;
class QtHost;
class ScriptWatcher;

struct SessionOptions {
    // The game a warp plays through: a game folder or a game program.
    std::string game;
    ResourcePaths paths;
    // The start-up decision (bound mode, first script).
    int16_t boundMode = 0;
    std::u16string scriptName;
    std::optional<warp::WarpTarget> warp;
    std::optional<std::vector<warp::RouteStep>> route;
    std::vector<std::u16string> enterTexts;
    bool watch = false;
};

class GameSession {
  public:
    // The window and host are the caller's; the player is the session's.
    GameSession(Form2& window, QtHost& host, FontEngine& fonts, PictureDecoder& pictures,
                SessionOptions options);
    ~GameSession();

    Player& player() { return *player_; }

    // Looks for the route to the line first, when asked to warp: a line no
    // route reaches throws warp::WarpRefused before the window has shown
    // anything. Call it before Run.
    void Prepare();
    // Runs the game in the window. Returns once execution has passed the
    // end of the script table (the window stays open, idle), except with
    // watch, where it waits for changes instead and never returns; the game
    // itself ends the process through the host.
    void Run();

  private:
    void Enter(const warp::Warp& warped);
    warp::Warp WarpAt(const warp::WarpTarget& target);
    // Warps anew after a change; false when the line cannot be warped to
    // (said on standard error), and the window waits for the next change.
    bool Reload();
    void NoteLine(int index);

    Form2& window_;
    QtHost& host_;
    FontEngine& fonts_;
    PictureDecoder& pictures_;
    SessionOptions options_;
    std::unique_ptr<Player> player_;
    std::optional<warp::Warp> first_;
    // With watch: the game's files, the watcher, and the line last run.
    std::optional<GameSource> source_;
    std::unique_ptr<ScriptWatcher> watcher_;
    std::u16string hereScript_;
    int hereIndex_ = -1;
    std::u16string watchedScript_;
    bool changePending_ = false;
};

}  // namespace kobri
