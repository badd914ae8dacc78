#include "player/graphics/tone_down.h"

#include <algorithm>

#include "player/engine/commands.h"
#include "platform/conversions.h"
#include "player/engine/player.h"
#include "platform/script_error.h"
#include "player/graphics/image_commands.h"
#include "player/graphics/screen_copies.h"
#include "player/graphics/surface.h"

namespace kobri {

namespace {

uint32_t Component(double value) {
    const int16_t c = ToInt16(std::max(value, 0.0));
    return static_cast<uint32_t>(std::min<int16_t>(c, 255));
}

}  // namespace

uint32_t HatchPixel(double r, double g, double b) {
    const uint32_t red = Component(r), green = Component(g), blue = Component(b);
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

void HatchSurface(Surface& surface, uint32_t pixel, double w, double h) {
    // The band is drawn as lines from (i, 0) to (i - h, h) for i = 0, 2, 4 ...
    // up to R(w + h), each painting (i - t, t) for t = 0 .. h - 1. A 16-bit
    // line counter would overflow stepping past its last line, so a band
    // that reaches that far fails before anything is drawn.
    const int16_t last = ToInt16(w + h);
    if (last > 32765) throw ScriptError::Overflow();
    const int rows = std::min(static_cast<int>(h), surface.height());
    surface.MarkChanged({0, 0, surface.width(), rows});
    for (int y = 0; y < rows; ++y) {
        uint32_t* line = surface.scanline(y);
        // x + y even means x has the parity of y; x + y stops at last.
        const int end = std::min(surface.width() - 1, last - y);
        for (int x = y & 1; x <= end; x += 2) line[x] = pixel;
    }
}

// <DownTone:r:g:b:>: the loaded background over the logical screen's
// extent; the screen shows it only after a later draw and update.
void CmdDownTone(Player& player, const CommandArgs& a) {
    const uint32_t pixel = HatchPixel(a.number[0], a.number[1], a.number[2]);
    GraphicsState& g = player.graphics;
    HatchSurface(g.ImageBuffer, pixel, g.ScreenWidth, g.ScreenHeight);
}

// <DownToneD:r:g:b:kind:>: hatch the background and show it full screen
// with transition kind. The colour is checked first, so a bad one changes
// nothing, not even the look-back page.
void CmdDownToneD(Player& player, const CommandArgs& a) {
    const uint32_t pixel = HatchPixel(a.number[0], a.number[1], a.number[2]);
    GraphicsState& g = player.graphics;
    KeepPageForLookBack(player);
    HatchSurface(g.ImageBuffer, pixel, g.ScreenWidth, g.ScreenHeight);
    ShowBackgroundFullScreen(player, a.number[3]);
}

// <SpliteDownTone:r:g:b:>: the whole sheet, picture half and mask half
// alike.
void CmdSpliteDownTone(Player& player, const CommandArgs& a) {
    const uint32_t pixel = HatchPixel(a.number[0], a.number[1], a.number[2]);
    Surface& sheet = player.graphics.SpliteBuffer;
    HatchSurface(sheet, pixel, sheet.width(), sheet.height());
}

}  // namespace kobri
