#pragma once
// Font sizes are points at 96 dots per inch. A font is made at a whole pixel
// size, so the size it reports back is that pixel size turned into points
// again: 14.25 points are exactly 19 pixels and stay 14.25, while 16 points
// become 21 pixels and report 15.75. Every layout formula uses the reported
// number; the font engines draw at the pixel size.

#include <algorithm>
#include <cmath>

namespace kobri {

// Glyphs are made up to 2048 pixels high.
inline constexpr double kLargestFontPoints = 2048.0 * 72.0 / 96.0;

// The glyph height in whole pixels for a size in points; never below one
// pixel, so that a tiny size still draws something.
inline int FontPixelSize(double points) {
    return static_cast<int>(std::max(1L, std::lround(points * 96.0 / 72.0)));
}

// The size a font reports after it has been set to points.
inline double ReportedFontSize(double points) {
    return FontPixelSize(points) * 72.0 / 96.0;
}

// Whether a font can be set to this size: above zero and no larger than any
// font can be made (the negated test also refuses NaN).
inline bool IsSettableFontSize(double points) {
    return points > 0 && points <= kLargestFontPoints;
}

}  // namespace kobri
