#pragma once
// Tone-down: half of a picture's pixels, in a checkerboard, covered with one
// colour. The hatch is drawn on the picture surfaces themselves (ImageBuffer,
// SpliteBuffer), so every later copy from them carries it, until the picture
// is loaded again or ImageBuffer is cleared back to its loaded picture.

#include <cstdint>

namespace kobri {

class Surface;

// The hatch colour as a pixel. Each component is raised to 0 when negative,
// rounded to a 16-bit integer (halves to even; ScriptError overflow from
// 32767.5 on) and counts as 255 above 255.
uint32_t HatchPixel(double r, double g, double b);

// Paints the pixels with an even x + y inside the band 0 <= y < h,
// 0 <= x + y <= R(w + h): every other 45-degree diagonal. Pixels with an odd
// x + y keep their colour. Throws ScriptError (overflow) before painting
// anything when the band's extent does not fit a 16-bit counter.
void HatchSurface(Surface& surface, uint32_t pixel, double w, double h);

}  // namespace kobri
