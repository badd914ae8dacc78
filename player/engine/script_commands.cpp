/*
 * Script-flow commands: each hands its arguments to the script store or shutdown code, or records
 * the close target.
 */
#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "player/engine/shutdown.h"

namespace kobri {

void CmdFileChangeTo(Player& player, const CommandArgs& a) {
    LoadScript(player, a.text[0], a.number[1]);
}

void CmdJumpTo(Player& player, const CommandArgs& a) {
    JumpTo(player, a.number[0]);
}

void CmdEnd(Player& player, const CommandArgs&) {
    EndProgram(player, EndReason::End);
}

void CmdJumpAtClose(Player& player, const CommandArgs& a) {
    // The target is only stored here; ToInt16 may throw an overflow.
    player.startup.CloseTarget = ToInt16(a.number[0]);
}

}  // namespace kobri
