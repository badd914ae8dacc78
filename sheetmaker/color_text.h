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

}  // namespace kobri::stencil
