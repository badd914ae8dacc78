#include "platform/qt/glyph_blend.h"

#include <algorithm>
#include <cstring>

namespace kobri {

namespace {

struct Rgb {
    int red, green, blue;
    explicit Rgb(uint32_t colorRef)
        : red(colorRef & 0xFF), green((colorRef >> 8) & 0xFF), blue((colorRef >> 16) & 0xFF) {}
    uint32_t Pixel() const { return 0xFF000000u | (red << 16) | (green << 8) | blue; }
};

// The colour over pixel d at coverage a (1 to 254; 255 is the colour
// itself, 0 the pixel). Integer division truncates towards zero, also for
// a colour darker than the pixel: that is the rounding every glyph has.
inline uint32_t Blend(uint32_t d, const Rgb& c, int a) {
    const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    const int r = dr + ((c.red - dr) * a + 127) / 255;
    const int g = dg + ((c.green - dg) * a + 127) / 255;
    const int b = db + ((c.blue - db) * a + 127) / 255;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The part of the mask that lies on the target, in mask coordinates.
struct Clip {
    int64_t rowBegin, rowEnd, colBegin, colEnd;
    Clip(const PixelTarget& target, int64_t left, int64_t top, int width, int height)
        : rowBegin(std::max<int64_t>(0, -top)),
          rowEnd(std::min<int64_t>(height, target.height - top)),
          colBegin(std::max<int64_t>(0, -left)),
          colEnd(std::min<int64_t>(width, target.width - left)) {}
    bool empty() const { return rowBegin >= rowEnd || colBegin >= colEnd; }
    PixelRect OnTarget(int64_t left, int64_t top) const {
        return {static_cast<int>(left + colBegin), static_cast<int>(top + rowBegin),
                static_cast<int>(colEnd - colBegin), static_cast<int>(rowEnd - rowBegin)};
    }
};

// Eight pixels at a time, one channel per 16-bit lane.
using U32x8 = uint32_t __attribute__((vector_size(32)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U8x8 = uint8_t __attribute__((vector_size(8)));

// Blend for one channel of eight pixels, coverage 0 to 254. The product
// with the coverage stays below 2^16 once the sign is taken out, and
// n / 255 rounded down is (n + 1 + n / 256) / 256 for every n that occurs.
inline U16x8 BlendChannel(U16x8 d, U16x8 c, U16x8 a) {
    const auto darker = c < d;
    const U16x8 m = (darker ? d - c : c - d) * a;
    const U16x8 n = darker ? (m > 127 ? m - 127 : U16x8{}) : m + 127;
    const U16x8 q = (n + 1 + (n >> 8)) >> 8;
    return darker ? d - q : d + q;
}

// Eight pixels of a row under eight coverage values: none skips them, all
// full fills them with the colour, anything else blends them all (a pixel
// not covered comes out as it went in). The 32-byte vectors stay inside.
inline void BlendEight(uint32_t* pixels, const uint8_t* coverage, const Rgb& color) {
    uint64_t all;
    std::memcpy(&all, coverage, sizeof all);
    if (all == 0) return;
    if (all == ~uint64_t{0}) {
        std::fill(pixels, pixels + 8, color.Pixel());
        return;
    }
    U32x8 d;
    U8x8 a8;
    std::memcpy(&d, pixels, sizeof d);
    std::memcpy(&a8, coverage, sizeof a8);
    const U16x8 a = __builtin_convertvector(a8, U16x8);
    const auto full = a == 255;
    const U16x8 red = U16x8{} + static_cast<uint16_t>(color.red);
    const U16x8 green = U16x8{} + static_cast<uint16_t>(color.green);
    const U16x8 blue = U16x8{} + static_cast<uint16_t>(color.blue);
    const U16x8 r =
        full ? red : BlendChannel(__builtin_convertvector((d >> 16) & 0xFF, U16x8), red, a);
    const U16x8 g =
        full ? green : BlendChannel(__builtin_convertvector((d >> 8) & 0xFF, U16x8), green, a);
    const U16x8 b = full ? blue : BlendChannel(__builtin_convertvector(d & 0xFF, U16x8), blue, a);
    const U32x8 out = 0xFF000000u | (__builtin_convertvector(r, U32x8) << 16) |
                      (__builtin_convertvector(g, U32x8) << 8) | __builtin_convertvector(b, U32x8);
    std::memcpy(pixels, &out, sizeof out);
}

}  // namespace

PixelRect BlendMask(const PixelTarget& target, int64_t left, int64_t top, int width, int height,
                    const uint8_t* alpha, int stride, uint32_t colorRef) {
    const Clip clip(target, left, top, width, height);
    if (clip.empty()) return {};
    const Rgb color(colorRef);
    for (int64_t row = clip.rowBegin; row < clip.rowEnd; ++row) {
        uint32_t* line = target.Row(static_cast<int>(top + row));
        const uint8_t* coverage = alpha + row * stride;
        for (int64_t col = clip.colBegin; col < clip.colEnd; ++col) {
            const int a = coverage[col];
            if (a == 0) continue;
            uint32_t& pixel = line[left + col];
            pixel = a == 255 ? color.Pixel() : Blend(pixel, color, a);
        }
    }
    return clip.OnTarget(left, top);
}

PixelRect BlendMaskWide(const PixelTarget& target, int64_t left, int64_t top, int width, int height,
                        const uint8_t* alpha, int stride, uint32_t colorRef) {
    const Clip clip(target, left, top, width, height);
    if (clip.empty()) return {};
    const Rgb color(colorRef);
    for (int64_t row = clip.rowBegin; row < clip.rowEnd; ++row) {
        uint32_t* line = target.Row(static_cast<int>(top + row)) + left;
        const uint8_t* coverage = alpha + row * stride;
        int64_t col = clip.colBegin;
        // Uncovered pixels come out as they went in.
        for (; col + 8 <= clip.colEnd; col += 8) BlendEight(line + col, coverage + col, color);
        for (; col < clip.colEnd; ++col) {
            const int a = coverage[col];
            if (a != 0) line[col] = a == 255 ? color.Pixel() : Blend(line[col], color, a);
        }
    }
    return clip.OnTarget(left, top);
}

}  // namespace kobri
