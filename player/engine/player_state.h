#pragma once
// Everything a game's progress depends on, as one plain value: every
// subsystem's struct, the current script, the transitions' random sequence
// (in GraphicsState) and the tick count the script observes. Copying it is
// a snapshot; assigning it back restores the game exactly, and costs no
// pixel copies (surfaces share their pixels until written).
//
// A struct added to a subsystem belongs in here; state kept anywhere else
// (a static, the host) would survive a restore and make runs depend on the
// runs before them.

#include "player/engine/flag_state.h"
#include "player/engine/script_state.h"
#include "player/graphics/graphics_state.h"
#include "player/input/input_state.h"
#include "player/resources/resource_state.h"
#include "player/sound/sound_state.h"
#include "player/text/text_state.h"

namespace kobri {

struct PlayerState {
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
    ClockState clock;
};

}  // namespace kobri
