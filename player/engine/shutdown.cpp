#include "player/engine/shutdown.h"

#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "player/graphics/full_screen.h"
#include "player/resources/temp_files.h"

namespace kobri {

void EndProgram(Player& player, EndReason reason) {
    // The music device closes, and a last sound call that plays nothing
    // silences any effect. Neither result matters.
    player.host().SendMediaCommand("stop ID1");
    player.host().SendMediaCommand("close ID1");
    player.host().PlaySound("1", 8);
    // Each clean-up step may fail on its own; the program still ends. The
    // temporary files go with the run's own folder, which holds nothing
    // else; other runs' files stay.
    RemoveTempFiles(player);
    // The window goes back to its place and size before the program ends;
    // a failure there does not keep it from ending.
    if (player.graphics.FullScreenMode != 0) {
        try {
            SetFullScreen(player, 0);
        } catch (const ScriptError&) {
        }
    }
    player.host().EndProcess(reason);
    // Every host's EndProcess is declared never to return (the window's
    // host quits, the test host throws); the compiler cannot see that
    // through the virtual call.
    __builtin_unreachable();
}

bool CloseRequest(Player& player) {
    if (player.startup.CloseTarget == 0) EndProgram(player, EndReason::Closed);
    if (player.startup.idle) {
        // No loop is left to take the jump, so a refused close would leave a
        // window that cannot be closed at all.
        EndProgram(player, EndReason::Closed);
    }
    if (player.choice.ChoiceActive != 0) {
        player.choice.ChoiceActive = 0;
        player.choice.ChoiceIndex = 1;
        player.choice.ChoiceOverride = player.startup.CloseTarget;
    }
    player.input.KeyFlag = 1;
    player.input.MouseButton = 1;
    player.input.KeyCode = 1;
    JumpTo(player, player.startup.CloseTarget);
    return false;
}

}  // namespace kobri
