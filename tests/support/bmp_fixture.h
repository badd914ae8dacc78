#pragma once
// A small Windows bitmap writer for tests: builds files of any depth and
// header version byte by byte, so decoder tests do not depend on another
// program's output.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kobri::testing {

struct BmpLayout {
    uint32_t headerSize = 40;  // 12 (OS/2 core), 40, 52, 56, 108, 124, or an OS/2 2.x size
    int bitCount = 24;
    uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields, 6 alpha bit fields
    bool topDown = false;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    uint32_t colorsUsed = 0;
    std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
    // 0: the real offset; anything else is written as the pixel offset.
    uint32_t statedOffset = 0;
};

class BmpBytes {
  public:
    void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void PutU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    std::vector<uint8_t> bytes;
};

// A bitmap file around an already encoded pixel stream (RLE data, or rows
// packed by hand).
inline std::vector<uint8_t> WriteBmpData(const BmpLayout& l, int width, int height,
                                         const std::vector<uint8_t>& data) {
    BmpBytes b;
    b.U8('B');
    b.U8('M');
    b.U32(0);  // file size, patched below
    b.U32(0);
    b.U32(0);  // pixel offset, patched below
    if (l.headerSize == 12) {
        b.U32(12);
        b.U16(static_cast<uint32_t>(width));
        b.U16(static_cast<uint32_t>(height));
        b.U16(1);
        b.U16(static_cast<uint32_t>(l.bitCount));
    } else {
        const size_t start = b.bytes.size();
        b.U32(l.headerSize);
        b.U32(static_cast<uint32_t>(width));
        b.U32(static_cast<uint32_t>(l.topDown ? -height : height));
        b.U16(1);
        b.U16(static_cast<uint32_t>(l.bitCount));
        if (l.headerSize >= 20) b.U32(l.compression);
        if (l.headerSize >= 24) b.U32(static_cast<uint32_t>(data.size()));
        if (l.headerSize >= 32) {
            b.U32(2835);
            b.U32(2835);
        }
        if (l.headerSize >= 36) b.U32(l.colorsUsed);
        if (l.headerSize >= 40) b.U32(0);
        if (l.headerSize >= 52)
            for (int i = 0; i < 3; ++i) b.U32(l.masks[i]);
        if (l.headerSize >= 56) b.U32(l.masks[3]);
        while (b.bytes.size() < start + l.headerSize) b.U8(0);
        if (l.headerSize == 40 && (l.compression == 3 || l.compression == 6))
            for (int i = 0; i < (l.compression == 6 ? 4 : 3); ++i) b.U32(l.masks[i]);
    }
    for (uint32_t c : l.palette) {
        b.U8(c);
        b.U8(c >> 8);
        b.U8(c >> 16);
        if (l.headerSize != 12) b.U8(0);
    }
    b.PutU32(10, l.statedOffset != 0 ? l.statedOffset : static_cast<uint32_t>(b.bytes.size()));
    b.bytes.insert(b.bytes.end(), data.begin(), data.end());
    b.PutU32(2, static_cast<uint32_t>(b.bytes.size()));
    return b.bytes;
}

// Packs raw values row by row (palette indices for 1 to 8 bits, 16- or
// 32-bit pixel values, 0x00RRGGBB for 24 bits), rows padded to 4 bytes and
// stored bottom-up unless the layout says top-down.
inline std::vector<uint8_t> PackBmpRows(const BmpLayout& l, int width, int height,
                                        const std::vector<uint32_t>& values) {
    const size_t stride = (static_cast<size_t>(width) * l.bitCount + 31) / 32 * 4;
    std::vector<uint8_t> data(stride * height, 0);
    for (int row = 0; row < height; ++row) {
        const int y = l.topDown ? row : height - 1 - row;
        uint8_t* out = data.data() + stride * row;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = values[static_cast<size_t>(y) * width + x];
            switch (l.bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const int bit = x * l.bitCount;
                    out[bit / 8] |= static_cast<uint8_t>(v << (8 - l.bitCount - bit % 8));
                    break;
                }
                case 16:
                    out[2 * x] = static_cast<uint8_t>(v);
                    out[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                    break;
                case 24:
                    out[3 * x] = static_cast<uint8_t>(v);
                    out[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                    out[3 * x + 2] = static_cast<uint8_t>(v >> 16);
                    break;
                case 32:
                    for (int i = 0; i < 4; ++i) out[4 * x + i] = static_cast<uint8_t>(v >> (8 * i));
                    break;
            }
        }
    }
    return data;
}

inline std::vector<uint8_t> WriteBmp(const BmpLayout& l, int width, int height,
                                     const std::vector<uint32_t>& values) {
    return WriteBmpData(l, width, height, PackBmpRows(l, width, height, values));
}

// A plain 24-bit bottom-up file of 0xFFRRGGBB (or 0x00RRGGBB) pixels, as
// the file content a script loads.
inline std::string Bmp24File(int width, int height, const std::vector<uint32_t>& pixels) {
    const std::vector<uint8_t> bytes = WriteBmp(BmpLayout{}, width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace kobri::testing
