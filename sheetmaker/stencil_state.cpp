/*
 * Reads one canvas point as a ColorRef: kOutsidePicture beyond the client area, the background
 * colour while no picture is loaded, else the picture's pixel.
 */
#include "sheetmaker/stencil_state.h"

#include "platform/pixel_view.h"

namespace kobri::stencil {

ColorRef ReadCanvasPixel(const Canvas& canvas, int x, int y) {
    if (x < 0 || y < 0 || x >= canvas.ClientWidth() || y >= canvas.ClientHeight())
        return kOutsidePicture;
    if (!canvas.HasPicture()) return static_cast<ColorRef>(ColorRefFromPixel(canvas.background));
    return static_cast<ColorRef>(ColorRefFromPixel(
        canvas.picture.pixels[static_cast<size_t>(y) * canvas.picture.width + x]));
}

}  // namespace kobri::stencil
