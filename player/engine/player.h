#pragma once
// The player: all state of one run, grouped per subsystem, and the host it
// talks to. Every test starts from a fresh Player; nothing is global.

#include <string>

#include "platform/host.h"
#include "player/engine/flag_state.h"
#include "player/engine/script_state.h"
#include "player/graphics/graphics_state.h"
#include "player/input/input_state.h"
#include "player/resources/resource_state.h"
#include "player/sound/sound_state.h"
#include "player/text/text_state.h"

namespace kobri {

class Player : public InputSink {
  public:
    Player(Host& host, ResourcePaths paths);

    Host& host;
    ResourcePaths paths;

    ScriptState script;
    StartupState startup;
    FlagState flags;
    TextState text;
    PageState page;
    GraphicsState graphics;
    InputState input;
    ChoiceState choice;
    ResourceState resources;
    SoundState sound;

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
};

}  // namespace kobri
