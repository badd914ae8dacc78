#pragma once
// A font engine with fixed, simple metrics that records every print. Tests
// use it to check where text goes without depending on glyph shapes:
// a pixel height of round(points * 4 / 3), full width for code units from
// U+0100 on and half width below, one line = the pixel height.

#include <string>
#include <vector>

#include "platform/font_engine.h"

namespace kobri {

struct PrintRecord {
    const uint32_t* target;  // the pixels drawn into: which surface it was
    double x, y;
    uint32_t colorRef;
    std::u16string text;
    FontStyle font;
};

class FixedFontEngine : public FontEngine {
  public:
    double LineHeight(const FontStyle& font) override;
    double TextWidth(const FontStyle& font, std::u16string_view text) override;
    // Paints a hollow box per character so that snapshots show something.
    PixelRect DrawText(const PixelTarget& target, double x, double y, const FontStyle& font,
                       uint32_t colorRef, std::u16string_view text) override;

    std::vector<PrintRecord> prints;
    bool paint = true;
};

}  // namespace kobri
