#pragma once
// The player: the state of one run and the host it talks to. The state is a
// PlayerState the player is made of, so that handlers reach the subsystems
// as player.flags, player.graphics ...; the host can be exchanged. Every
// test starts from a fresh Player; nothing is global.

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "player/engine/player_state.h"

namespace kobri {

class Player : public PlayerState, public InputSink {
  public:
    // Binds the host and makes it send its window events here.
    Player(Host& host, ResourcePaths paths);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Host& host() const { return *host_; }
    // Talks to another host from now on: its window events come here, and
    // it is shown what the state holds for the window (see ShowOnHost).
    void BindHost(Host& host);

    // The state, to read or to copy. Take snapshots with Snapshot, which
    // reads the clock at that instant first.
    PlayerState& state() { return *this; }
    const PlayerState& state() const { return *this; }
    PlayerState Snapshot();
    // Puts a snapshot back: a plain assignment (surfaces share the
    // snapshot's pixels), then the host is shown the restored window.
    // Execution goes on with RunFromCurrentLine.
    void Restore(const PlayerState& snapshot);

    // The tick count the script observes: the host's, carried on without a
    // jump across Restore and BindHost.
    uint32_t TickCount();

    ResourcePaths paths;

    // AppFolder() and WindowsFolder(), as file-system paths.
    const std::string& AppFolder() const { return paths.appFolder; }
    const std::string& WindowsFolder() const { return paths.windowsFolder; }

    // The game window's load step: size the window, load the first script
    // (startup.scriptName) and run it. Returns when execution has passed
    // line 5000; ends through EndProgram otherwise. A first script that
    // cannot be loaded is reported and ends the program.
    void RunGameWindow();

    // InputSink: window events, run inside the host's yields
    // (player/input/input_events.cpp).
    void OnKeyDown(int virtualKey, int shiftState) noexcept override;
    void OnKeyUp(int virtualKey, int shiftState) noexcept override;
    void OnMouseDown(int button, double x, double y) noexcept override;
    void OnMouseMove(double x, double y) noexcept override;
    void OnDoubleClick(double x, double y) noexcept override;
    void OnExitStripHover() noexcept override;
    bool OnCloseRequest() noexcept override;
    void OnTimer(int timerId) noexcept override;

  private:
    // Hands the host what the state holds for it: the client size, a
    // caption the script set, the exit bar, the music timer, Fore's pixels;
    // and takes the host's clock as the point the script's tick count goes
    // on from. The music device's own state stays with the host.
    void ShowOnHost();

    Host* host_;
};

}  // namespace kobri
