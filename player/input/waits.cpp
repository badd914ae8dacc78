// The three script waits on the input buffers. Each clears its buffer
// first, so only input that arrives during the wait ends it; in SkipMode
// none of them waits.
#include "player/input/waits.h"

#include "player/engine/commands.h"
#include "player/engine/player.h"

namespace kobri {

void WaitKeys(Player& player, WaitReason reason) {
    InputState& in = player.input;
    in.KeyFlag = 0;
    if (in.SkipMode == 0) player.host().WaitUntil(reason, [&] { return in.KeyFlag != 0; });
}

void CmdWaitKeys(Player& player, const CommandArgs&) {
    WaitKeys(player, WaitReason::KeyWait);
}

void CmdWaitKeyIn(Player& player, const CommandArgs&) {
    InputState& in = player.input;
    in.KeyCode = 0;
    if (in.SkipMode == 0)
        player.host().WaitUntil(WaitReason::KeyWait, [&] { return in.KeyCode != 0; });
}

void CmdWaitMouse(Player& player, const CommandArgs&) {
    InputState& in = player.input;
    in.MouseButton = 0;
    if (in.SkipMode == 0)
        player.host().WaitUntil(WaitReason::MouseWait, [&] { return in.MouseButton != 0; });
}

}  // namespace kobri
