#pragma once
// Font sizes are points at 96 dots per inch. A surface holds its glyphs at a
// whole pixel size, so the size it reports back is that pixel size turned
// into points again: 14.25 points are exactly 19 pixels and stay 14.25,
// while 16 points become 21 pixels and report 15.75. Every layout formula
// uses the reported number.

#include <algorithm>
#include <cmath>

namespace kobri {

class Surface;

// The glyph height in whole pixels for a size in points; never below one
// pixel, so that a tiny size still draws something.
inline int FontPixelSize(double points) {
    return static_cast<int>(std::max(1L, std::lround(points * 96.0 / 72.0)));
}

// The size a surface reports after it has been set to points.
inline double ReportedFontSize(double points) {
    return FontPixelSize(points) * 72.0 / 96.0;
}

// Sets a surface's font size; it then reports ReportedFontSize(points).
// Throws ScriptError (invalid value) for a size the surface refuses: zero,
// negative, not a number, or larger than any font can be made; the old
// size stays.
void SetSurfaceFontSize(Surface& surface, double points);

}  // namespace kobri
