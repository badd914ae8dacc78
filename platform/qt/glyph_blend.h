#pragma once
// Laying a glyph's coverage mask over pixels in the text colour. The mask
// holds one coverage value (0 to 255) per pixel; the colour goes over each
// pixel in proportion to it, rounded the same way everywhere.
//
// BlendMask walks the mask pixel by pixel: the reference. BlendMaskWide
// gives the same pixels four at a time, all channels of a pixel at once,
// and skips or fills whole groups of eight; the text output draws every
// glyph through it.

#include <cstdint>

#include "platform/pixel_region.h"
#include "platform/pixel_view.h"

namespace kobri {

// Mask pixel (0, 0) lands on (left, top); whatever falls outside the
// target is left out. Both return the part of the target the mask lies on.
PixelRect BlendMask(const PixelTarget& target, int64_t left, int64_t top, int width, int height,
                    const uint8_t* alpha, int stride, uint32_t colorRef);
PixelRect BlendMaskWide(const PixelTarget& target, int64_t left, int64_t top, int width, int height,
                        const uint8_t* alpha, int stride, uint32_t colorRef);

}  // namespace kobri
