/*
 * Builds bitmap files in memory with a Writer that appends little-endian values to a byte vector.
 * Begin writes both headers with the size fields left at zero. Each encoder then appends its
 * colour table, if any, and the rows bottom-up. Finish patches the file size, the pixel offset and
 * the image size from the final length, so it must run after every pixel is written.
 */
#include "platform/bmp_writer.h"

#include <cassert>
#include <utility>

namespace kobri {

namespace {

class Writer {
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

// File header and a 40-byte info header; the sizes and the pixel offset are
// patched by Finish.
Writer Begin(int width, int height, int bitCount, uint32_t compression, uint32_t colors) {
    assert(width > 0 && height > 0);
    Writer w;
    w.U8('B');
    w.U8('M');
    // These are the file size, the two reserved words and the pixel offset; Finish patches byte
    // offsets 2 and 10.
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(40);
    w.U32(static_cast<uint32_t>(width));
    w.U32(static_cast<uint32_t>(height));  // positive: rows bottom-up
    w.U16(1);
    w.U16(static_cast<uint32_t>(bitCount));
    w.U32(compression);
    w.U32(0);     // image size, patched
    w.U32(2835);  // 72 dots per inch
    w.U32(2835);
    w.U32(colors);
    w.U32(0);
    return w;
}

std::vector<uint8_t> Finish(Writer& w, size_t pixelStart) {
    w.PutU32(2, static_cast<uint32_t>(w.bytes.size()));
    w.PutU32(10, static_cast<uint32_t>(pixelStart));
    w.PutU32(34, static_cast<uint32_t>(w.bytes.size() - pixelStart));
    return std::move(w.bytes);
}

// One row in RLE8: runs of two or more equal indices as encoded runs,
// stretches without runs as absolute runs (at least three indices, padded
// to an even length), anything shorter as runs of one.
void EncodeRow(Writer& w, const uint8_t* row, int width) {
    // Counts equal indices from i, capped at 255 because an encoded run's count is one byte; on 5
    // 5 5 7 at i=0 it gives 3.
    auto runAt = [&](int i) {
        int n = 1;
        while (i + n < width && n < 255 && row[i + n] == row[i]) ++n;
        return n;
    };
    int i = 0;
    while (i < width) {
        const int run = runAt(i);
        if (run >= 2) {
            w.U8(static_cast<uint32_t>(run));
            w.U8(row[i]);
            i += run;
            continue;
        }
        int j = i;
        while (j < width && j - i < 255 && runAt(j) < 3) ++j;
        const int n = j - i;
        // Absolute mode needs at least three indices, since a count of 1 or 2 after the 0 escape
        // means end of bitmap or a delta; one or two leftovers become runs of one.
        if (n < 3) {
            for (int k = i; k < j; ++k) {
                w.U8(1);
                w.U8(row[k]);
            }
        } else {
            w.U8(0);
            w.U8(static_cast<uint32_t>(n));
            for (int k = i; k < j; ++k) w.U8(row[k]);
            // An absolute run is padded to 16 bits: n=5 writes five indices and one zero.
            if (n % 2 != 0) w.U8(0);
        }
        i = j;
    }
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(int width, int height, std::span<const uint32_t> pixels) {
    assert(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height));
    Writer w = Begin(width, height, 24, 0, 0);
    const size_t start = w.bytes.size();
    // Each row is padded to a multiple of 4 bytes: width 3 gives 9 bytes, stride 12.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    w.bytes.reserve(start + stride * static_cast<size_t>(height));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixels[static_cast<size_t>(y) * width + x];
            // Written blue, green, red; the top byte is dropped.
            w.U8(c);
            w.U8(c >> 8);
            w.U8(c >> 16);
        }
        for (size_t pad = static_cast<size_t>(width) * 3; pad % 4 != 0; ++pad) w.U8(0);
    }
    return Finish(w, start);
}

std::vector<uint8_t> EncodeBmpRle8(int width, int height, std::span<const uint8_t> indices,
                                   std::span<const uint32_t> palette) {
    assert(indices.size() == static_cast<size_t>(width) * static_cast<size_t>(height));
    assert(palette.size() <= 256);
    Writer w = Begin(width, height, 8, 1, static_cast<uint32_t>(palette.size()));
    for (uint32_t c : palette) {
        w.U8(c);
        w.U8(c >> 8);
        w.U8(c >> 16);
        w.U8(0);
    }
    const size_t start = w.bytes.size();
    for (int y = height - 1; y >= 0; --y) {
        EncodeRow(w, indices.data() + static_cast<size_t>(y) * width, width);
        w.U16(0);  // end of line
    }
    // The end-of-bitmap code follows the last row's end of line.
    w.U8(0);
    w.U8(1);  // end of bitmap
    return Finish(w, start);
}

}  // namespace kobri
