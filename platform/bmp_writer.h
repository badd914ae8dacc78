#pragma once
// Windows bitmap files as the player reads them: 24 bits uncompressed, or
// 8 bits with a colour table and RLE8 compression. Rows are written
// bottom-up with a 40-byte info header, which every reader accepts.

#include <cstdint>
#include <span>
#include <vector>

namespace kobri {

// pixels: width x height colours, row by row from the top, 0x??RRGGBB (the
// top byte is ignored). width and height must be positive.
std::vector<uint8_t> EncodeBmp24(int width, int height, std::span<const uint32_t> pixels);

// indices: width x height palette indices, row by row from the top;
// palette: at most 256 colours 0x??RRGGBB.
std::vector<uint8_t> EncodeBmpRle8(int width, int height, std::span<const uint8_t> indices,
                                   std::span<const uint32_t> palette);

}  // namespace kobri
