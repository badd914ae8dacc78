#pragma once
// The full-screen switch. There is no display mode to change here: the host
// shows the 640 x 480 game screen over the whole display, scaled to fit,
// and puts the window back where it was afterwards.

#include <cstdint>

namespace kobri {

class Player;

// -1 switches full screen on, 0 switches it off; any other value does
// nothing. Switching on saves the client size and makes the client
// 640 x 480; when the host cannot show full screen, the reader is told
// ("解像度の変更に失敗しました。") and the window keeps its size and place.
// Switching off gives the window back its saved client size and place.
void SetFullScreen(Player& player, int16_t mode);

}  // namespace kobri
