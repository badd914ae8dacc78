/*
 * Reveals source on Fore in interlaced passes, each copying every eighth row of the logical
 * screen, offset by the pass number, then ending one timed frame.
 */
#include "player/graphics/interlace_reveal.h"

#include "player/engine/player.h"
#include "player/graphics/effect_frames.h"

namespace kobri {

void InterlaceReveal(Player& player, const Surface& source, int frameMs) {
    EffectBusyScope busy(player);
    const GraphicsState& g = player.graphics;
    // Pass 8 repeats the rows of pass 0 one band lower.
    For16(0, 8, 1, [&](int16_t k) {
        // Taken before the pass's copies, so that EndFrame can time the frame from its start.
        const uint32_t start = player.TickCount();
        For16(0, R(g.ScreenHeight), 8, [&](int16_t y) {
            CopyToFore(player, source, 0, y + k, static_cast<int>(g.ScreenWidth), 1);
        });
        EndFrame(player, start, frameMs, FrameEnd::YieldPresent);
    });
}

}  // namespace kobri
