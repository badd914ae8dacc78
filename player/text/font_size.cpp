#include "player/text/font_size.h"

#include "platform/script_error.h"
#include "player/graphics/surface.h"

namespace kobri {

void SetSurfaceFontSize(Surface& surface, double points) {
    // Larger sizes are refused like a size of zero, before any rounding can
    // overflow.
    if (!IsSettableFontSize(points))
        throw ScriptError(ErrorKind::InvalidValue, "プロパティの値が無効です。");
    surface.font.points = ReportedFontSize(points);
}

}  // namespace kobri
