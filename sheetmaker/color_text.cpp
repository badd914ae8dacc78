#include "sheetmaker/color_text.h"

namespace kobri::stencil {

std::string ColorToText(ColorRef c) {
    // The text has always been made from the value's last six hexadecimal
    // digits (two's complement for negative values), read back in pairs:
    // that is exactly its three low bytes, highest first.
    const auto u = static_cast<uint32_t>(c);
    return std::to_string((u >> 16) & 0xFF) + "," + std::to_string((u >> 8) & 0xFF) + "," +
           std::to_string(u & 0xFF);
}

}  // namespace kobri::stencil
