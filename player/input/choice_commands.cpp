/*
 * Sets where the choice menu draws its entries: the first entry at (x, y), each later row lower by
 * font size + 2 + gap. The command passes its three numbers unchanged.
 */
#include "player/input/choice_commands.h"

#include "player/engine/commands.h"
#include "player/engine/player.h"

namespace kobri {

void SetSelectPos(Player& player, double x, double y, double gap) {
    player.choice.SelectX = x;
    player.choice.SelectY = y;
    player.choice.SelectGap = gap;
}

void CmdSetSelectPos(Player& player, const CommandArgs& a) {
    SetSelectPos(player, a.number[0], a.number[1], a.number[2]);
}

}  // namespace kobri
