#include "player/graphics/image_commands.h"

#include <algorithm>

#include "player/engine/conversions.h"
#include "player/engine/player.h"
#include "player/graphics/blit.h"

namespace kobri {

void ClearBuffers(Player& player) {
    player.graphics.ImageBuffer.Clear();
    player.graphics.TextBuffer.Clear();
}

void PresentComposedFrame(Player& player) {
    GraphicsState& g = player.graphics;
    // A whole-screen copy of the logical screen size; clipping to both
    // surfaces absorbs the 8-pixel margin.
    CopyScreen(g.Fore, g.TextBuffer, g.ScreenWidth, g.ScreenHeight);
    player.host.Present(g.Fore);
}

void DrawImageRect(Player& player, double x1, double y1, double x2, double y2, double dx, double dy) {
    GraphicsState& g = player.graphics;
    g.imageDrawRecord = {x1, y1, x2, y2, dx, dy};
    // Differences are formed before rounding: 0.5..10 is 10 wide, not 9.
    BlitRect r;
    r.srcX = ToInt32(x1);
    r.srcY = ToInt32(y1);
    r.width = ToInt32(x2 - x1);
    r.height = ToInt32(y2 - y1);
    r.destX = ToInt32(dx);
    r.destY = ToInt32(dy);
    Blit(g.TextBuffer, g.ImageBuffer, r, RasterOp::Copy);
}

void DrawSprite(Player& player, double x, double y, double w, double h) {
    GraphicsState& g = player.graphics;
    g.spliteDrawRecord = {x, y, w, h};
    const int16_t ix = ToInt16(x), iy = ToInt16(y), iw = ToInt16(w), ih = ToInt16(h);
    BlitRect mask{ix, iy, iw, ih, iw, 0};
    Blit(g.TextBuffer, g.SpliteBuffer, mask, RasterOp::And);
    BlitRect picture{ix, iy, iw, ih, 0, 0};
    Blit(g.TextBuffer, g.SpliteBuffer, picture, RasterOp::Paint);
}

}  // namespace kobri
