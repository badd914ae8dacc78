#pragma once
#include <cstdint>

namespace kobri {

class Player;

// <DispEffect:a:b:>: saves Fore into LastDispImage(0); with a = 0 it then
// shakes the screen, sideways when b is 0 and up and down otherwise, in 26
// steps of 45 ms whose amplitude falls from 25 pixels to 0, so the screen
// ends as it was. EffectBusy is 1 for the whole call.
void ShakeScreen(Player& player, int16_t a, int16_t b);

}  // namespace kobri
