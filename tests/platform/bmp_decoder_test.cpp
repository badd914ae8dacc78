#include "platform/bmp_decoder.h"

#include <gtest/gtest.h>

#include "support/bmp_fixture.h"

namespace kobri {
namespace {

using testing::BmpLayout;
using testing::WriteBmp;
using testing::WriteBmpData;

constexpr uint32_t Px(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

std::optional<Picture> Decode(const std::vector<uint8_t>& bytes) {
    std::string error;
    std::optional<Picture> p = DecodeBmp(bytes, error);
    EXPECT_TRUE(p.has_value()) << error;
    return p;
}

// Names the first differing pixel rather than dumping both vectors.
void ExpectPixels(const Picture& p, int width, int height, const std::vector<uint32_t>& expected) {
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, height);
    ASSERT_EQ(p.pixels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(p.pixels[i], expected[i])
            << "first difference at (" << i % width << ", " << i / width << ")";
}

std::vector<uint32_t> TestPalette(int entries) {
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(
            static_cast<uint32_t>((i * 37 % 256) << 16 | (255 - i) << 8 | (i * 11 % 256)));
    return palette;
}

TEST(BmpDecoder, PaletteDepthsInBothRowOrders) {
    // Width 5 leaves partial bytes and row padding at every depth.
    const int width = 5, height = 3;
    for (int bpp : {1, 2, 4, 8}) {
        for (bool topDown : {false, true}) {
            BmpLayout l;
            l.bitCount = bpp;
            l.topDown = topDown;
            l.palette = TestPalette(1 << bpp);
            std::vector<uint32_t> indices, expected;
            for (int i = 0; i < width * height; ++i) {
                const uint32_t index = static_cast<uint32_t>(i * 7 + i / width) % (1u << bpp);
                indices.push_back(index);
                expected.push_back(Px(l.palette[index]));
            }
            SCOPED_TRACE(std::to_string(bpp) + " bits, " + (topDown ? "top-down" : "bottom-up"));
            const auto p = Decode(WriteBmp(l, width, height, indices));
            ASSERT_TRUE(p);
            ExpectPixels(*p, width, height, expected);
        }
    }
}

TEST(BmpDecoder, ShortColourTableAndCoreHeader) {
    // Eight-bit indices with a 3-entry table: indices past it are black.
    BmpLayout l;
    l.bitCount = 8;
    l.palette = {0xFF0000, 0x00FF00, 0x0000FF};
    l.colorsUsed = 3;
    auto p = Decode(WriteBmp(l, 4, 1, {0, 1, 2, 200}));
    ASSERT_TRUE(p);
    ExpectPixels(*p, 4, 1, {Px(0xFF0000), Px(0x00FF00), Px(0x0000FF), Px(0)});

    // OS/2 core header: 16-bit sizes and 3-byte colour-table entries.
    BmpLayout core;
    core.headerSize = 12;
    core.bitCount = 4;
    core.palette = TestPalette(16);
    p = Decode(WriteBmp(core, 3, 2, {1, 2, 3, 15, 14, 13}));
    ASSERT_TRUE(p);
    ExpectPixels(*p, 3, 2,
                 {Px(core.palette[1]), Px(core.palette[2]), Px(core.palette[3]),
                  Px(core.palette[15]), Px(core.palette[14]), Px(core.palette[13])});
}

TEST(BmpDecoder, TwentyFourBitsEveryPadding) {
    for (int width = 1; width <= 4; ++width) {
        for (bool topDown : {false, true}) {
            BmpLayout l;
            l.topDown = topDown;
            std::vector<uint32_t> values;
            for (int i = 0; i < width * 2; ++i)
                values.push_back(0x102030u * static_cast<uint32_t>(i + 1) & 0xFFFFFF);
            const auto p = Decode(WriteBmp(l, width, 2, values));
            ASSERT_TRUE(p);
            std::vector<uint32_t> expected;
            for (uint32_t v : values) expected.push_back(Px(v));
            SCOPED_TRACE(width);
            ExpectPixels(*p, width, 2, expected);
        }
    }
}

TEST(BmpDecoder, SixteenBitsPlainAndWithMasks) {
    // Plain 16 bits are 5-5-5; narrow channels widen by repeating their
    // bits, so full scale is 255 and 16 of 31 is 0x84.
    BmpLayout plain;
    plain.bitCount = 16;
    auto p = Decode(WriteBmp(plain, 4, 1, {0x7FFF, 0x7C00, 0x0010, 0x8000}));
    ASSERT_TRUE(p);
    ExpectPixels(*p, 4, 1, {Px(0xFFFFFF), Px(0xFF0000), Px(0x000084), Px(0x000000)});

    // 5-6-5 through bit-field masks: green has 6 bits, 32 of 63 is 0x82.
    BmpLayout fields;
    fields.bitCount = 16;
    fields.compression = 3;
    fields.masks = {0xF800, 0x07E0, 0x001F, 0};
    p = Decode(WriteBmp(fields, 3, 1, {0xFFFF, 0x0400, 0xF800}));
    ASSERT_TRUE(p);
    ExpectPixels(*p, 3, 1, {Px(0xFFFFFF), Px(0x008200), Px(0xFF0000)});
}

TEST(BmpDecoder, ThirtyTwoBitsIgnoreAlpha) {
    // Plain 32 bits: B, G, R and an unused byte.
    BmpLayout plain;
    plain.bitCount = 32;
    auto p = Decode(WriteBmp(plain, 2, 1, {0x00123456, 0x7F654321}));
    ASSERT_TRUE(p);
    ExpectPixels(*p, 2, 1, {Px(0x123456), Px(0x654321)});

    // Masks inside a version 5 header (bytes R, G, B, A), and masks after a
    // 40-byte header, where the colour table (none here) starts after them.
    const std::vector<uint32_t> rgba = {0x80563412, 0x00000000, 0xFFFFFFFF};
    for (uint32_t headerSize : {124u, 108u, 56u, 40u}) {
        for (uint32_t compression : {3u, 6u}) {
            BmpLayout l;
            l.headerSize = headerSize;
            l.bitCount = 32;
            l.compression = compression;
            l.masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
            SCOPED_TRACE(std::to_string(headerSize) + "/" + std::to_string(compression));
            p = Decode(WriteBmp(l, 3, 1, rgba));
            ASSERT_TRUE(p);
            ExpectPixels(*p, 3, 1, {Px(0x123456), Px(0x000000), Px(0xFFFFFF)});
        }
    }
}

TEST(BmpDecoder, Rle8RunsAbsoluteRunsDeltasAndEnds) {
    BmpLayout l;
    l.bitCount = 8;
    l.compression = 1;
    l.palette = TestPalette(8);
    // Rows in file order (bottom-up, so file row 0 is picture row 3).
    const std::vector<uint8_t> data = {
        3, 1, 0, 3, 2, 3, 4, 0,  // row 0: run of three 1s, absolute 2 3 4 plus its pad byte
        0, 0,                    // end of line
        0, 2, 2, 1,              // delta: right 2, up 1 (row 1 stays black, row 2 starts at x 2)
        2, 5, 0, 0,              // row 2: two 5s, end of line
        8, 6,                    // row 3: eight 6s, the two past the edge are dropped
        0, 1,                    // end of bitmap
        9, 9,                    // ignored
    };
    const auto p = Decode(WriteBmpData(l, 6, 4, data));
    ASSERT_TRUE(p);
    const auto c = [&](int i) { return Px(l.palette[i]); };
    const uint32_t k = Px(0);
    ExpectPixels(*p, 6, 4, {c(6), c(6), c(6), c(6), c(6), c(6),  //
                            k,    k,    c(5), c(5), k,    k,     //
                            k,    k,    k,    k,    k,    k,     //
                            c(1), c(1), c(1), c(2), c(3), c(4)});
}

TEST(BmpDecoder, Rle4NibblesAndOddAbsoluteRuns) {
    BmpLayout l;
    l.bitCount = 4;
    l.compression = 2;
    l.palette = TestPalette(16);
    l.topDown = true;  // rare for RLE, but the row order still applies
    // clang-format off
    const std::vector<uint8_t> data = {
        5, 0x12,                    // row 0: 1 2 1 2 1
        0, 0,                       // end of line
        0, 3, 0x34, 0x50,           // row 1: absolute 3 4 5 (two bytes, no pad)
        0, 5, 0x67, 0x89, 0xA0, 0,  // absolute 6 7 8 9 10, clipped after x 4; 3 bytes + pad
        0, 0,                       // end of line
        1, 0xF0,                    // row 2: one 15
        // data ends without an end-of-bitmap code: the rest stays black
    };
    // clang-format on
    const auto p = Decode(WriteBmpData(l, 5, 3, data));
    ASSERT_TRUE(p);
    const auto c = [&](int i) { return Px(l.palette[i]); };
    const uint32_t k = Px(0);
    ExpectPixels(*p, 5, 3,
                 {c(1), c(2), c(1), c(2), c(1),  //
                  c(3), c(4), c(5), c(6), c(7),  //
                  c(15), k, k, k, k});
}

TEST(BmpDecoder, ForgivesMissingLastPaddingAndZeroOffset) {
    // A 1-pixel-wide 24-bit picture whose last row lacks its padding byte.
    BmpLayout l;
    std::vector<uint8_t> bytes = WriteBmp(l, 1, 2, {0x112233, 0x445566});
    bytes.pop_back();
    auto p = Decode(bytes);
    ASSERT_TRUE(p);
    ExpectPixels(*p, 1, 2, {Px(0x112233), Px(0x445566)});

    // A pixel offset of 0: the pixels follow the colour table.
    BmpLayout zero;
    zero.bitCount = 8;
    zero.palette = {0xABCDEF, 0x123456};
    zero.colorsUsed = 2;
    bytes = WriteBmp(zero, 2, 1, {1, 0});
    bytes[10] = bytes[11] = bytes[12] = bytes[13] = 0;
    p = Decode(bytes);
    ASSERT_TRUE(p);
    ExpectPixels(*p, 2, 1, {Px(0x123456), Px(0xABCDEF)});
}

TEST(BmpDecoder, RejectsWhatItCannotRead) {
    BmpLayout plain;
    const std::vector<uint8_t> good = WriteBmp(plain, 2, 2, {1, 2, 3, 4});
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
        return b;
    };
    BmpLayout os2;
    os2.headerSize = 64;
    os2.bitCount = 24;
    os2.compression = 3;  // Huffman 1D in an OS/2 2.x header
    BmpLayout huge;
    huge.bitCount = 8;
    huge.compression = 1;
    BmpLayout tooShort;
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() - 4);

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not BM", {'P', 'K', 3, 4, 0, 0, 0, 0}},
        {"only a file header", std::vector<uint8_t>(good.begin(), good.begin() + 16)},
        {"header size 13", patched(14, {13, 0, 0, 0})},
        {"header longer than the file", patched(14, {0, 1, 0, 0})},
        {"width 0", patched(18, {0, 0, 0, 0})},
        {"height 0", patched(22, {0, 0, 0, 0})},
        {"24 bits with RLE8", patched(30, {1, 0, 0, 0})},
        {"embedded JPEG", patched(30, {4, 0, 0, 0})},
        {"3 bits", patched(28, {3, 0})},
        {"OS/2 Huffman", WriteBmpData(os2, 1, 1, {0, 0, 0, 0})},
        {"too many pixels", WriteBmpData(huge, 100000, 100000, {0, 1})},
        {"pixels cut short", cut},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeBmp(c.bytes, error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace kobri
