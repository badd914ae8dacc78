#pragma once
// The player program carries its own image size S in a fixed-width field
// that a post-link step fills in without changing the file's size. The field
// reads TAG + 12 decimal digits + ";"; the build starts it at all zeros.

#include <string>

namespace kobri {

inline constexpr int kImageSizeDigits = 12;

// Built at run time from pieces, so that this text itself never forms a
// second copy of the field in a program file.
inline std::string ImageSizeTag() {
    return std::string("KOBRI-PLAYER-") + "IMAGE-SIZE=";
}

}  // namespace kobri
