/*
 * Helpers that every animated effect uses. A scope keeps EffectBusy set while the effect runs.
 * There are rounding helpers, the end of a frame (optional yield, present, pace), and copies and
 * black lines onto Fore.
 */
#include "player/graphics/effect_frames.h"

#include <cmath>

#include "platform/conversions.h"
#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/present.h"
#include "player/text/frame_wait.h"

namespace kobri {

EffectBusyScope::EffectBusyScope(Player& player) : player_(player) {
    player_.input.EffectBusy = 1;
}

EffectBusyScope::~EffectBusyScope() {
    player_.input.EffectBusy = 0;
}

int16_t R(double value) {
    return ToInt16(value);
}

int RoundPixel(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default: 2.5
    // becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

void EndFrame(Player& player, uint32_t start, int frameMs, FrameEnd end) {
    // Window events run before Fore is shown. FrameWait comes last and measures the frame from
    // start, so presenting counts toward frameMs.
    if (end == FrameEnd::YieldPresent) player.host().YieldOnce();
    PresentFore(player);
    FrameWait(player, start, frameMs);
}

void CopyToFore(Player& player, const Surface& source, int x, int y, int w, int h) {
    // The source and destination coordinates are the same, so the block keeps its place on screen.
    Blit(player.graphics.Fore, source, BlitRect{x, y, w, h, x, y}, RasterOp::Copy);
}

void BlackLine(Player& player, int x1, int y1, int x2, int y2) {
    DrawLine(player.graphics.Fore, x1, y1, x2, y2, 0xFF000000u);
}

}  // namespace kobri
