#pragma once
#include <cstdint>

namespace kobri {

class Player;

// Sleeps for what is left of a frame that started at startTick (a host tick
// count) and lasts frameMs milliseconds, then yields once to the window
// events. The rest is scaled by 640 / ScreenWidth x 480 / ScreenHeight, so
// with the 648 x 488 logical screen a 50 ms frame sleeps at most 49 ms.
void FrameWait(Player& player, uint32_t startTick, int frameMs);

}  // namespace kobri
