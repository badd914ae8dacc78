#include "player/windows/game_session.h"

#include <cstdio>
#include <utility>

#include "platform/encoding.h"
#include "player/engine/script_store.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"
#include "player/windows/script_watcher.h"

namespace kobri {

namespace {

// Thrown from the host's event rounds when a watched script has changed:
// it unwinds the run, which then goes on from a new warp.
struct ScriptsChanged : RunInterrupted {};

void Say(const std::string& text) {
    std::fprintf(stderr, "KOBRI: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace

GameSession::GameSession(Form2& window, QtHost& host, FontEngine& fonts, PictureDecoder& pictures,
                         SessionOptions options)
    : window_(window),
      host_(host),
      fonts_(fonts),
      pictures_(pictures),
      options_(std::move(options)) {
    player_ = std::make_unique<Player>(host_, options_.paths);
    player_->startup.BoundMode = options_.boundMode;
    player_->startup.scriptName = options_.scriptName;
}

GameSession::~GameSession() {
    host_.onLine = nullptr;
    host_.afterEvents = nullptr;
}

warp::Warp GameSession::WarpAt(const warp::WarpTarget& target) {
    warp::WarpOptions w;
    w.target = target;
    w.enterTexts = options_.enterTexts;
    w.route = options_.route;
    w.windowsFolder = player_->WindowsFolder();
    return warp::WarpTo(options_.game, w, fonts_, pictures_);
}

void GameSession::Prepare() {
    if (options_.watch) {
        source_ = GameSource::Open(options_.game);
        watcher_ = std::make_unique<ScriptWatcher>();
    }
    // A hook set before goes on being called, first.
    host_.afterEvents = [this, before = std::move(host_.afterEvents)] {
        if (before) before();
        if (!watcher_) return;
        // An input handler that yields drops what it throws; the change
        // stays pending until a yield of the run itself unwinds it.
        if (watcher_->TakeChange()) changePending_ = true;
        if (changePending_) throw ScriptsChanged{};
    };
    host_.onLine = [this](int index, const std::u16string&) { NoteLine(index); };
    if (options_.warp) first_ = WarpAt(*options_.warp);
}

void GameSession::NoteLine(int index) {
    hereIndex_ = index;
    const std::u16string& script = player_->script.currentScript;
    if (hereScript_ != script) hereScript_ = script;
    if (!watcher_ || watchedScript_ == script) return;
    // A script the game has just loaded: its changes count from now on.
    watchedScript_ = script;
    const GameFile file = source_->Find(script);
    if (file.found && !file.stored) watcher_->Watch(file.path);
}

void GameSession::Enter(const warp::Warp& warped) {
    // The route was played in a window: the reader's full screen goes.
    if (window_.fullScreen()) host_.SetFullScreen(false);
    player_->Restore(warped.state);
    host_.AdoptMediaDevices(warped.music);
    if (watcher_)
        for (const std::string& path : warped.scriptPaths) watcher_->Watch(path);
}

bool GameSession::Reload() {
    // The line the window was at: the last one handed to the loop. Before
    // any line ran, the line first asked for, or the start.
    warp::WarpTarget target;
    if (hereIndex_ >= 0) {
        const GameFile file = source_->Find(hereScript_);
        target.file = file.found && !file.stored ? file.path
                      : file.found               ? file.name
                                                 : Utf16ToUtf8(hereScript_);
        target.line = hereIndex_ + 1;
    } else if (options_.warp) {
        target = *options_.warp;
    } else {
        target = {Utf16ToUtf8(options_.scriptName), 1};
    }
    try {
        try {
            Enter(WarpAt(target));
        } catch (const warp::WarpRefused& refused) {
            if (!refused.nearestLine) throw;
            Say(std::string(refused.what()) + "; playing from there");
            Enter(WarpAt({target.file, *refused.nearestLine}));
        }
        return true;
    } catch (const std::exception& e) {
        Say(std::string(e.what()) + "; waiting for the next change");
        return false;
    }
}

void GameSession::Run() {
    bool running = true;
    bool fromStart = !first_;
    if (first_) Enter(*std::exchange(first_, std::nullopt));
    for (;;) {
        try {
            if (running) {
                if (std::exchange(fromStart, false))
                    player_->RunGameWindow();
                else
                    RunFromCurrentLine(*player_);
            }
            if (!watcher_) return;
            // Past the end of the table, or the line could not be reached:
            // nothing runs until the next change.
            host_.WaitUntil(WaitReason::Pause, [] { return false; });
        } catch (const ScriptsChanged&) {
            changePending_ = false;
        }
        running = Reload();
    }
}

}  // namespace kobri
