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

// Four pixels at a time, every byte of them in a 16-bit lane: a pixel's
// channels lie side by side as in memory and are never taken apart, and
// its alpha byte blends 0xFF over 0xFF, which stays 0xFF.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Bytes4 = uint8_t __attribute__((vector_size(4)));
using Words16 = uint16_t __attribute__((vector_size(32)));
using SignedWords16 = int16_t __attribute__((vector_size(32)));

// The colour's bytes as they lie in a pixel, four pixels over.
__attribute__((always_inline)) inline void ColorLanes(const Rgb& color, Words16& c) {
    using Pixels4 = uint32_t __attribute__((vector_size(16)));
    const Pixels4 pixels = Pixels4{} + color.Pixel();
    c = __builtin_convertvector((Bytes16)pixels, Words16);
}

// Four pixels under their coverage values (any, 0 to 255), given the
// colour's lanes. A lighter colour moves a byte up by (m + 127) / 255, a
// darker one down by (m - 127) / 255 but never below 0, m being the
// difference times the coverage: the rounding of the per-pixel reference.
// The latter is (m + 128) / 255 - 1 unless that quotient is 0. Every x
// divided here is below 254 * 255 + 129, and x / 255 rounded down is
// (x + 1 + x / 256) / 256 for every x below 65280.
__attribute__((always_inline)) inline void BlendFour(uint32_t* pixels, Bytes4 a4,
                                                     const Words16& c) {
    Bytes16 bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    const Words16 d = __builtin_convertvector(bytes, Words16);
    // Each coverage value four times, once for every byte of its pixel.
    const Words16 a = __builtin_convertvector(
        __builtin_shufflevector(a4, a4, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3), Words16);
    // Both are bytes, so comparing them as signed numbers is exact.
    const auto darker = (SignedWords16)c < (SignedWords16)d;
    const Words16 m = (darker ? d - c : c - d) * a;
    const Words16 x = m + 127 + (darker ? Words16{} + 1 : Words16{});
    const Words16 q = (x + 1 + (x >> 8)) >> 8;
    const Words16 blended = darker ? d - (q == 0 ? q : q - 1) : d + q;
    const Words16 out = a == 255 ? c : blended;
    const Bytes16 result = __builtin_convertvector(out, Bytes16);
    std::memcpy(pixels, &result, sizeof result);
}

// Eight pixels of a row under eight coverage values: none skips them, all
// full fills them with the colour, anything else blends them all (a pixel
// not covered comes out as it went in).
__attribute__((always_inline)) inline void BlendEight(uint32_t* pixels, const uint8_t* coverage,
                                                      const Rgb& color, const Words16& c) {
    uint64_t all;
    std::memcpy(&all, coverage, sizeof all);
    if (all == 0) return;
    if (all == ~uint64_t{0}) {
        std::fill(pixels, pixels + 8, color.Pixel());
        return;
    }
    Bytes4 low, high;
    std::memcpy(&low, coverage, sizeof low);
    std::memcpy(&high, coverage + 4, sizeof high);
    BlendFour(pixels, low, c);
    BlendFour(pixels + 4, high, c);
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

// Where the processor has them, four pixels fit one of the wider registers:
// the same pixels, faster. (GCC builds both copies and picks one when the
// program starts.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KOBRI_WIDE_REGISTERS __attribute__((target_clones("avx2", "default")))
#else
#define KOBRI_WIDE_REGISTERS
#endif

KOBRI_WIDE_REGISTERS
PixelRect BlendMaskWide(const PixelTarget& target, int64_t left, int64_t top, int width, int height,
                        const uint8_t* alpha, int stride, uint32_t colorRef) {
    const Clip clip(target, left, top, width, height);
    if (clip.empty()) return {};
    const Rgb color(colorRef);
    Words16 four;
    ColorLanes(color, four);
    for (int64_t row = clip.rowBegin; row < clip.rowEnd; ++row) {
        uint32_t* line = target.Row(static_cast<int>(top + row)) + left;
        const uint8_t* coverage = alpha + row * stride;
        int64_t col = clip.colBegin;
        // Uncovered pixels come out as they went in.
        for (; col + 8 <= clip.colEnd; col += 8)
            BlendEight(line + col, coverage + col, color, four);
        // The rest of the row, up to seven pixels: four, then up to three
        // as four with no coverage on the last, when the row of the target
        // reaches that far (their pixels come out as they went in).
        if (col + 4 <= clip.colEnd) {
            Bytes4 a4;
            std::memcpy(&a4, coverage + col, sizeof a4);
            BlendFour(line + col, a4, four);
            col += 4;
        }
        const int64_t rest = clip.colEnd - col;
        if (rest > 0 && left + col + 4 <= target.width) {
            const uint32_t packed = coverage[col] | (rest > 1 ? coverage[col + 1] << 8 : 0) |
                                    (rest > 2 ? coverage[col + 2] << 16 : 0);
            Bytes4 a4;
            std::memcpy(&a4, &packed, sizeof a4);
            BlendFour(line + col, a4, four);
        } else {
            for (; col < clip.colEnd; ++col) {
                const int a = coverage[col];
                if (a != 0) line[col] = a == 255 ? color.Pixel() : Blend(line[col], color, a);
            }
        }
    }
    return clip.OnTarget(left, top);
}

}  // namespace kobri
