/*
 * Carries out the reader's pause, resume and look-back on Fore, and the shared steps of a mouse
 * move. Pause and StartLookBack keep the current screen with SaveScreen before drawing over it,
 * and Resume reveals LastDispImage(0) again. The key and mouse handlers test the pause flags set
 * here to choose which call comes next.
 */
#include "player/input/reader_controls.h"

#include "player/engine/player.h"
#include "player/graphics/interlace_reveal.h"
#include "player/graphics/present.h"
#include "player/graphics/screen_copies.h"
#include "player/input/choice_menu.h"

namespace kobri {

namespace {
// The pause views change in nine interlaced passes of this many ms.
constexpr int kPauseFrameMs = 25;
}  // namespace

void Pause(Player& player) {
    SaveScreen(player);
    InterlaceReveal(player, player.graphics.SavedImage, kPauseFrameMs);
    player.input.PauseByEscape = 1;
    // Clearing KeyFlag drops a key press buffered before the pause, so a WaitKeys polling KeyFlag
    // does not end on it.
    player.input.KeyFlag = 0;
}

void Resume(Player& player) {
    InterlaceReveal(player, player.graphics.LastDispImage[0], kPauseFrameMs);
    PresentFore(player);
    player.input.PauseByEscape = 0;
}

void StartLookBack(Player& player) {
    SaveScreen(player);
    ShowStoredFrame(player, 2);
    // PauseByCtrl = 1 makes mouse presses and menu hover do nothing until OnKeyUp restores the
    // kept screen and clears it.
    player.input.PauseByCtrl = 1;
}

void MouseMoveSteps(Player& player, double x, double y) {
    InputState& in = player.input;
    // The host is told only when the bar is shown, so repeated moves call it once per showing.
    if (in.exitBarVisible) {
        in.exitBarVisible = false;
        player.host().SetExitBarVisible(false);
    }
    in.MouseX = x;
    in.MouseY = y;
    // An open menu follows only the vertical position, and not while an effect draws or the
    // look-back shows.
    if (in.EffectBusy != 1 && in.PauseByCtrl != 1 && player.choice.ChoiceActive != 0)
        MenuHover(player, y);
}

}  // namespace kobri
