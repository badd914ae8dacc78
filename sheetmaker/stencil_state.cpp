#include "sheetmaker/stencil_state.h"

namespace kobri::stencil {

ColorRef ReadCanvasPixel(const Canvas& canvas, int x, int y) {
    if (x < 0 || y < 0 || x >= canvas.ClientWidth() || y >= canvas.ClientHeight())
        return kOutsidePicture;
    if (!canvas.HasPicture()) return ColorFromPixel(canvas.background);
    return ColorFromPixel(canvas.picture.pixels[static_cast<size_t>(y) * canvas.picture.width + x]);
}

}  // namespace kobri::stencil
