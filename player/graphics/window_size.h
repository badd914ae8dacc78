#pragma once
#include <cstdint>

namespace kobri {

class Player;

void SetClientSize(Player& player, int16_t width, int16_t height);
// SetClientSize plus a text-area reset to the new size.
void ChangeWindowSize(Player& player, int16_t width, int16_t height);

}  // namespace kobri
