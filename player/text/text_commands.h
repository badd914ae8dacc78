#pragma once

namespace kobri {

class Player;

// Stores the text area, asks whether to go on when it is invalid (No ends
// the program), then PosInit.
void SetTextArea(Player& player, double top, double left, double bottom, double right);
// Text position y = TextTop, x = TextRight.
void PosInit(Player& player);

}  // namespace kobri
