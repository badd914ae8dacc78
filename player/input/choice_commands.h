/*
 * Declares the setter for the choice menu's position and row gap.
 */
#pragma once

namespace kobri {

class Player;

void SetSelectPos(Player& player, double x, double y, double gap);

}  // namespace kobri
