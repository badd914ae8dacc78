#pragma once
// Windows bitmap files as the player reads them: 24 bits uncompressed, or
// 8 bits with a colour table and RLE8 compression.

#include <cstdint>
#include <vector>

#include "indexed_canvas.h"

namespace demo_art {

std::vector<uint8_t> EncodeBmp24(const IndexedCanvas& canvas);
std::vector<uint8_t> EncodeBmpRle8(const IndexedCanvas& canvas);

}  // namespace demo_art
