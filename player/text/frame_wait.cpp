#include "player/text/frame_wait.h"

#include "platform/conversions.h"
#include "player/engine/player.h"

namespace kobri {

void FrameWait(Player& player, uint32_t startTick, int frameMs) {
    // Unsigned subtraction keeps the elapsed time right across the wrap of
    // the 32-bit tick counter.
    const uint32_t elapsed = player.TickCount() - startTick;
    const double rest =
        frameMs > 0 && elapsed < static_cast<uint32_t>(frameMs) ? frameMs - elapsed : 0.0;
    const GraphicsState& g = player.graphics;
    if (rest > 0) {
        const int32_t sleepMs = ToInt32(rest * (640.0 / g.ScreenWidth) * (480.0 / g.ScreenHeight));
        if (sleepMs > 0) player.host().Sleep(sleepMs);
    }
    player.host().YieldOnce();
}

}  // namespace kobri
