#pragma once
// A surface's font size, under the rule of platform/font_size.h: the size
// it reports is the whole-pixel size turned back into points.

#include "platform/font_size.h"

namespace kobri {

class Surface;

// Sets a surface's font size; it then reports ReportedFontSize(points).
// Throws ScriptError (invalid value) for a size the surface refuses: zero,
// negative, not a number, or larger than any font can be made; the old
// size stays.
void SetSurfaceFontSize(Surface& surface, double points);

}  // namespace kobri
