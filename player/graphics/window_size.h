#pragma once
// The game window's client size, the size of every surface, and the logical
// screen ScreenWidth x ScreenHeight that whole-screen copies use: the next
// multiple of 8 strictly above the client size (648 x 488 for 640 x 480).

#include <cstdint>

namespace kobri {

class Player;

// Client area, all ten surfaces and the logical screen to w x h.
void SetClientSize(Player& player, int16_t width, int16_t height);
// The same, with the text area reset in between to the same top and left,
// bottom h and right w (which may ask whether to go on when invalid).
void ChangeWindowSize(Player& player, int16_t width, int16_t height);

}  // namespace kobri
