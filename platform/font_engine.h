#pragma once
// Glyphs and font metrics, as the text output needs them. The Qt host
// renders with the IPA fonts; engine tests use a fixed-metric engine that
// records every print, so layout tests do not depend on glyph shapes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pixel_region.h"
#include "platform/pixel_view.h"

namespace kobri {

struct FontStyle {
    std::u16string face;  // the face name as the script wrote it
    double points = 14.25;
    bool bold = false;
    bool italic = false;
};

class FontEngine {
  public:
    virtual ~FontEngine() = default;
    // Full height of one text line in pixels (what a line feed adds to y).
    virtual double LineHeight(const FontStyle& font) = 0;
    // Advance of the text in pixels.
    virtual double TextWidth(const FontStyle& font, std::u16string_view text) = 0;
    // Paints only the glyph pixels, top-left of the text cell at (x, y);
    // the colour is 0x00BBGGRR. Positions are rounded by the engine itself.
    // Returns a rectangle of the target that holds every pixel it painted
    // (empty when it painted none), so that the caller can show just that.
    virtual PixelRect DrawText(const PixelTarget& target, double x, double y, const FontStyle& font,
                               uint32_t colorRef, std::u16string_view text) = 0;
};

}  // namespace kobri
