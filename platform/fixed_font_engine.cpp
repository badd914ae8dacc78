#include "platform/fixed_font_engine.h"

#include <cmath>

#include "player/graphics/surface.h"

namespace kobri {

namespace {
int PixelHeight(const FontStyle& font) {
    return static_cast<int>(std::lround(font.points * 4.0 / 3.0));
}
int CharWidth(const FontStyle& font, char16_t c) {
    const int h = PixelHeight(font);
    return c >= 0x100 ? h : h / 2;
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

void FixedFontEngine::DrawText(Surface& target, double x, double y, const FontStyle& font,
                               uint32_t colorRef, std::u16string_view text) {
    prints.push_back({&target, x, y, colorRef, std::u16string(text), font});
    if (!paint) return;
    const uint32_t pixel = PixelFromColorRef(colorRef);
    int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    const int h = PixelHeight(font);
    for (char16_t c : text) {
        const int w = CharWidth(font, c);
        if (c != u' ' && w > 2 && h > 2) {
            for (int i = 1; i < w - 1; ++i) {
                target.SetPixel(left + i, top + 1, pixel);
                target.SetPixel(left + i, top + h - 2, pixel);
            }
            for (int j = 1; j < h - 1; ++j) {
                target.SetPixel(left + 1, top + j, pixel);
                target.SetPixel(left + w - 2, top + j, pixel);
            }
        }
        left += w;
    }
}

}  // namespace kobri
