#include "player/input/darkening.h"

#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/surface.h"

namespace kobri {

namespace {
constexpr uint32_t kBlack = 0xFF000000u;
}  // namespace

void DarkenSurface(Surface& surface) {
    // The same pixels as black 45-degree lines through (i, 0) for every
    // even i, drawn far enough to cover the whole surface.
    surface.MarkChanged(surface.bounds());
    for (int y = 0; y < surface.height(); ++y) {
        uint32_t* row = surface.scanline(y);
        for (int x = y % 2; x < surface.width(); x += 2) row[x] = kBlack;
    }
}

Surface DialogBackdrop(Player& player, int dialogWidth, int dialogHeight, int x, int y) {
    // Where the dialog reaches past Fore the backdrop stays black.
    Surface backdrop(dialogWidth, dialogHeight);
    BlitRect r;
    r.width = dialogWidth;
    r.height = dialogHeight;
    r.srcX = x;
    r.srcY = y;
    Blit(backdrop, player.graphics.Fore, r, RasterOp::Copy);
    DarkenSurface(backdrop);
    return backdrop;
}

int FrameOffset(Player& player) {
    const WindowMetrics m = player.host().Metrics();
    return (m.captionHeight + 2 * m.borderSize) / 2;
}

}  // namespace kobri
