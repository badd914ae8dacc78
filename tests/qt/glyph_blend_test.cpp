// Blending a glyph eight pixels at a time gives what the per-pixel
// reference gives, pixel for pixel, on seeded random masks, pixels, colours
// and positions (cut at every edge of the target too).
#include "platform/qt/glyph_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kobri {
namespace {

TEST(GlyphBlend, EightAtATimeBlendsAsThePerPixelReference) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> byte(0, 255), coin(0, 3), place(-30, 60), size(1, 40);
    for (int round = 0; round < 500; ++round) {
        const int w = size(random), h = size(random), stride = w + round % 3;
        // Coverage as glyphs have it: mostly none or full, some in between.
        std::vector<uint8_t> mask(static_cast<size_t>(stride) * h);
        for (uint8_t& a : mask) {
            const int kind = coin(random);
            a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(byte(random));
        }
        std::vector<uint32_t> background(48 * 40);
        for (uint32_t& p : background)
            p = 0xFF000000u | (byte(random) << 16) | (byte(random) << 8) | byte(random);
        std::vector<uint32_t> reference = background, wide = background;
        const int64_t left = place(random), top = place(random);
        const uint32_t color = (byte(random) << 16) | (byte(random) << 8) | byte(random);
        const PixelRect a =
            BlendMask({48, 40, 48, reference.data()}, left, top, w, h, mask.data(), stride, color);
        const PixelRect b =
            BlendMaskWide({48, 40, 48, wide.data()}, left, top, w, h, mask.data(), stride, color);
        ASSERT_EQ(a, b) << "round " << round;
        ASSERT_EQ(reference, wide) << "round " << round;
    }
}

// Every coverage over every pixel value, for the darkest, the brightest and
// a middle colour: the rounding of the two ways never parts.
TEST(GlyphBlend, EveryCoverageOverEveryChannelValue) {
    for (uint32_t color : {0x000000u, 0xFFFFFFu, 0x7F80FEu}) {
        std::vector<uint8_t> mask(256 * 256);
        std::vector<uint32_t> pixels(256 * 256);
        for (int a = 0; a < 256; ++a)
            for (int d = 0; d < 256; ++d) {
                mask[a * 256 + d] = static_cast<uint8_t>(a);
                pixels[a * 256 + d] = 0xFF000000u | (d << 16) | ((255 - d) << 8) | (d ^ 0x55);
            }
        std::vector<uint32_t> reference = pixels, wide = pixels;
        BlendMask({256, 256, 256, reference.data()}, 0, 0, 256, 256, mask.data(), 256, color);
        BlendMaskWide({256, 256, 256, wide.data()}, 0, 0, 256, 256, mask.data(), 256, color);
        for (size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(reference[i], wide[i])
                << "colour " << color << ", coverage " << i / 256 << ", pixel " << i % 256;
    }
}

}  // namespace
}  // namespace kobri
