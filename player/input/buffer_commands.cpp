// The script's reads of the input buffers: clearing them, copying them into
// flags, jumping on them, and the mouse rectangle test. Most yield once
// first, so that input already queued in the window reaches the buffers.
#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/flag_state.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"

namespace kobri {

void CmdClearMouseBuffer(Player& player, const CommandArgs&) {
    player.host().YieldOnce();
    player.input.MouseButton = 0;
}

void CmdClearKeyBuffer(Player& player, const CommandArgs&) {
    player.input.KeyFlag = 0;
    player.input.KeyCode = 0;
    player.host().YieldOnce();
}

void CmdLetKeyBuffer(Player& player, const CommandArgs& a) {
    player.host().YieldOnce();
    player.flags.Flag[FlagIndex(a.number[0])] = player.input.KeyCode;
}

void CmdLetMouseBuffer(Player& player, const CommandArgs& a) {
    player.host().YieldOnce();
    player.flags.Flag[FlagIndex(a.number[0])] = player.input.MouseButton;
}

void CmdCheckKeyBuffer(Player& player, const CommandArgs& a) {
    player.host().YieldOnce();
    JumpTo(player, player.input.KeyFlag == 1 ? a.number[0] : a.number[1]);
}

void CmdJumpByMouseBuffer(Player& player, const CommandArgs& a) {
    JumpTo(player, player.input.MouseButton == a.number[0] ? a.number[1] : a.number[2]);
}

// The dispatcher has converted all five numbers to 16-bit integers.
void CmdInRect(Player& player, const CommandArgs& a) {
    const InputState& in = player.input;
    if (a.number[0] <= in.MouseX && in.MouseX <= a.number[2] && a.number[1] <= in.MouseY &&
        in.MouseY <= a.number[3])
        JumpTo(player, a.number[4]);
}

void CmdDisabledRightClick(Player& player, const CommandArgs& a) {
    player.input.RightClickDisabled = ToInt16(a.number[0]);
}

}  // namespace kobri
