#include "player/text/font_size.h"

#include "player/engine/script_error.h"
#include "player/graphics/surface.h"

namespace kobri {

namespace {
// Glyphs are made up to 2048 pixels high; larger sizes are refused like a
// size of zero, before any rounding can overflow.
constexpr double kLargestPoints = 2048.0 * 72.0 / 96.0;
}  // namespace

void SetSurfaceFontSize(Surface& surface, double points) {
    // The negated test also refuses NaN.
    if (!(points > 0 && points <= kLargestPoints))
        throw ScriptError(ErrorKind::InvalidValue, "プロパティの値が無効です。");
    surface.font.points = ReportedFontSize(points);
}

}  // namespace kobri
