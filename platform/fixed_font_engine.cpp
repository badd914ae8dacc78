/*
 * Measures and draws text for tests with made-up metrics. Every size comes from PixelHeight: a
 * character is that height wide from U+0100 on and half of it below. DrawText records each call in
 * prints before anything else. It then paints one hollow box per non-blank character, clipped to
 * the target, and returns the box around them all.
 */
#include "platform/fixed_font_engine.h"

#include <algorithm>
#include <cmath>

namespace kobri {

namespace {
int PixelHeight(const FontStyle& font) {
    return static_cast<int>(std::lround(font.points * 4.0 / 3.0));
}
int CharWidth(const FontStyle& font, char16_t c) {
    const int h = PixelHeight(font);
    // Integer halving: at 19 pixels high (14.25 points) a half-width character is 9 wide.
    return c >= 0x100 ? h : h / 2;
}

// The part of a box that lies on the target.
PixelRect BoxOnTarget(const PixelTarget& target, int64_t x, int64_t y, int w, int h) {
    // Clips in 64 bits so that x + w cannot overflow: x = -3 and w = 10 on a target 100 wide give
    // left 0, right 7, width 7.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + w, target.width);
    const int64_t bottom = std::min<int64_t>(y + h, target.height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void SetPixel(const PixelTarget& target, int64_t x, int64_t y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    target.Row(static_cast<int>(y))[x] = pixel;
}
}  // namespace

double FixedFontEngine::LineHeight(const FontStyle& font) {
    return PixelHeight(font);
}

double FixedFontEngine::TextWidth(const FontStyle& font, std::u16string_view text) {
    double w = 0;
    for (char16_t c : text) w += CharWidth(font, c);
    return w;
}

PixelRect FixedFontEngine::DrawText(const PixelTarget& target, double x, double y,
                                    const FontStyle& font, uint32_t colorRef,
                                    std::u16string_view text) {
    // The call is recorded even when painting is off or the position is out of reach.
    prints.push_back({target.pixels, x, y, colorRef, std::u16string(text), font});
    PixelRect painted;
    if (!paint) return painted;
    // Positions in 64 bits, so that none overflows; beyond this distance no
    // text reaches a surface (NaN fails the test too).
    if (!(std::fabs(x) < 1e15 && std::fabs(y) < 1e15)) return painted;
    const uint32_t pixel = PixelFromColorRef(colorRef);
    int64_t left = std::llround(x);
    const int64_t top = std::llround(y);
    const int h = PixelHeight(font);
    for (char16_t c : text) {
        const int w = CharWidth(font, c);
        // The outline is inset by one pixel: w = 9 and h = 19 draw columns 1 to 7 and rows 1 to 17
        // of the cell. Spaces and cells under 3 pixels paint nothing but still advance.
        if (c != u' ' && w > 2 && h > 2) {
            painted = BoundingBox(painted, BoxOnTarget(target, left + 1, top + 1, w - 2, h - 2));
            for (int i = 1; i < w - 1; ++i) {
                SetPixel(target, left + i, top + 1, pixel);
                SetPixel(target, left + i, top + h - 2, pixel);
            }
            for (int j = 1; j < h - 1; ++j) {
                SetPixel(target, left + 1, top + j, pixel);
                SetPixel(target, left + w - 2, top + j, pixel);
            }
        }
        left += w;
    }
    return painted;
}

}  // namespace kobri
