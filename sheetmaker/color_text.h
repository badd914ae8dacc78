#pragma once
// Colours as the mask maker compares them: as text.

#include <cstdint>
#include <string>

namespace kobri::stencil {

// A colour as one integer, red in its lowest byte (0x00BBGGRR). The value
// read for a point outside the picture is -1, which is no colour.
using ColorRef = int32_t;

inline constexpr ColorRef kOutsidePicture = -1;

// The colour's low 24 bits as "blue,green,red" in decimal: 0x0000FF (pure
// red) gives "0,0,255", -1 gives "255,255,255". Two colours are the same
// colour for the mask maker exactly when their texts are equal, so the top
// byte never counts.
std::string ColorToText(ColorRef c);

// Between the ColorRef order and the 0xAARRGGBB pixels that pictures hold.
inline ColorRef ColorFromPixel(uint32_t pixel) {
    return static_cast<ColorRef>(((pixel & 0xFF) << 16) | (pixel & 0xFF00) |
                                 ((pixel >> 16) & 0xFF));
}
inline uint32_t PixelFromColor(ColorRef c) {
    const auto u = static_cast<uint32_t>(c);
    return 0xFF000000u | ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

}  // namespace kobri::stencil
