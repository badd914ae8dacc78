// The Qt font engine: which families the Windows faces become, and that
// drawing changes only glyph pixels, in the exact text colour.
#include "platform/qt/qt_font_engine.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <cmath>
#include <vector>

namespace kobri {
namespace {

// Pixels to draw into, owned by the test.
struct Canvas {
    Canvas(int w, int h, uint32_t fill = 0xFF000000u)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    PixelTarget target() { return {width, height, width, pixels.data()}; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

// qt_test_main.cpp provides the QGuiApplication that fonts need.
class QtFonts : public ::testing::Test {
  protected:
    QtFontEngine fonts;
};

TEST_F(QtFonts, WindowsFacesResolveToTheIpaFamilies) {
    struct Case {
        const char16_t* face;
        const char* family;
    } cases[] = {
        {u"ＭＳ ゴシック", "IPAGothic"},    {u"MS Gothic", "IPAGothic"},
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
        {u"ＭＳ 明朝", "IPAMincho"},        {u"MS Mincho", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},     {u"MS PMincho", "IPAPMincho"},
        {u"IPAMincho", "IPAMincho"},        {u"No Such Face At All", "IPAGothic"},
    };
    for (const Case& c : cases) {
        const FontStyle style{c.face, 14.25, false, false};
        EXPECT_EQ(fonts.FamilyFor(style.face).toStdString(), c.family);
        // The font that is really used, after the system's matching.
        EXPECT_EQ(QFontInfo(fonts.QFontFor(style)).family().toStdString(), c.family)
            << QString::fromStdU16String(c.face).toStdString();
    }
}

TEST_F(QtFonts, SizesArePointsAt96Dpi) {
    const FontStyle gothic{u"ＭＳ ゴシック", 14.25, false, false};
    EXPECT_EQ(fonts.QFontFor(gothic).pixelSize(), 19);
    EXPECT_EQ(fonts.QFontFor({u"MS Gothic", 16, false, false}).pixelSize(), 21);
    // Full-width characters are one em wide in the monospaced face; a line
    // is at least one em high.
    EXPECT_EQ(fonts.TextWidth(gothic, u"あ"), 19);
    EXPECT_EQ(fonts.TextWidth(gothic, u"あい"), 38);
    EXPECT_GE(fonts.LineHeight(gothic), 19);
    EXPECT_LE(fonts.LineHeight(gothic), 28);
    EXPECT_EQ(fonts.LineHeight(gothic), std::floor(fonts.LineHeight(gothic)));
    // The proportional face is narrower for narrow letters.
    const FontStyle proportional{u"ＭＳ Ｐゴシック", 14.25, false, false};
    EXPECT_LT(fonts.TextWidth(proportional, u"i"), fonts.TextWidth(proportional, u"W"));
}

TEST_F(QtFonts, DrawingChangesOnlyGlyphPixels) {
    constexpr uint32_t kBackground = 0xFF102030u;
    struct Case {
        const char16_t* text;
        uint32_t colorRef;
        bool bold;
    } cases[] = {
        {u"▼", 0xFFFFFF, false},
        {u"あ", 0x0000FF, false},
        {u"W", 0x00FF00, true},
    };
    for (const Case& c : cases) {
        Canvas surface(80, 60, kBackground);
        const FontStyle style{u"ＭＳ ゴシック", 14.25, c.bold, false};
        const int left = 20, top = 10;
        fonts.DrawText(surface.target(), left + 0.4, top - 0.4, style, c.colorRef, c.text);
        const int right = left + static_cast<int>(fonts.TextWidth(style, c.text));
        const int bottom = top + static_cast<int>(fonts.LineHeight(style));
        int changed = 0, exact = 0, outside = 0;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                const uint32_t pixel = surface.At(x, y);
                EXPECT_EQ(pixel >> 24, 0xFFu);
                if (pixel == kBackground) continue;
                ++changed;
                if (pixel == PixelFromColorRef(c.colorRef)) ++exact;
                // Bold may reach one pixel further than the advance.
                if (x < left || x > right || y < top || y >= bottom) ++outside;
            }
        }
        const std::string what = QString::fromStdU16String(c.text).toStdString();
        EXPECT_GT(changed, 10) << what;
        EXPECT_GT(exact, 0) << what;  // the glyph's core has the text colour
        EXPECT_EQ(outside, 0) << what;
        // The background of the glyph cell is left alone.
        EXPECT_LT(changed, (right - left) * (bottom - top) * 3 / 4) << what;
    }
}

// What DrawText returns is where the ink went, cut to the surface (the
// host shows only that box): every changed pixel lies in it, and where no
// glyph is cut it is exactly the box of the changed pixels.
TEST_F(QtFonts, TheRectangleReturnedHoldsTheChangedPixels) {
    struct Case {
        const char* what;
        double x, y, points;
        const char16_t* text;
        bool cut;
    } cases[] = {
        {"inside", 20.4, 9.6, 14.25, u"あW", false},
        {"over the top-left corner", -6, -7, 14.25, u"永", true},
        {"over the bottom-right corner", 150, 110, 14.25, u"永字", true},
        {"a blank only", 10, 10, 14.25, u" ", false},
        {"far away", 1e300, 10, 14.25, u"あ", false},
        // Too large to keep: drawn straight over its box on the surface.
        {"a huge glyph", -700, -500, 1536, u"永", true},
    };
    for (const Case& c : cases) {
        Canvas surface(160, 120);
        const PixelRect returned =
            fonts.DrawText(surface.target(), c.x, c.y, {u"ＭＳ ゴシック", c.points, false, false},
                           0xFFFFFF, c.text);
        PixelRect changed;
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.At(x, y) != 0xFF000000u) changed = BoundingBox(changed, {x, y, 1, 1});
        const std::string got = std::to_string(returned.x) + "," + std::to_string(returned.y) +
                                " " + std::to_string(returned.width) + "x" +
                                std::to_string(returned.height);
        EXPECT_TRUE(Contains(returned, changed)) << c.what << ": " << got;
        EXPECT_TRUE(Contains({0, 0, surface.width, surface.height}, returned))
            << c.what << ": " << got;
        if (!c.cut) {
            EXPECT_EQ(returned, changed) << c.what << ": " << got;
        }
    }
}

TEST_F(QtFonts, FarAwayPositionsDrawNothing) {
    const FontStyle style{u"ＭＳ ゴシック", 14.25, false, false};
    const double far[][2] = {
        {4294967296.0 + 20, 10},  // a 32-bit cut would land on (20, 10)
        {20, 4294967296.0 + 10},
        {2147483647.0 - 5, 10},  // the pen passes the largest 32-bit value
        {-4294967296.0 + 20, 10},
        {1e300, 10},
        {20, -1e300},
        {std::nan(""), 10},
    };
    for (const auto& at : far) {
        Canvas surface(80, 60);
        fonts.DrawText(surface.target(), at[0], at[1], style, 0xFFFFFF, u"あいうW");
        for (uint32_t pixel : surface.pixels)
            ASSERT_EQ(pixel, 0xFF000000u) << at[0] << ", " << at[1];
    }
}

TEST_F(QtFonts, GlyphCacheStaysWithinItsBytesAndHugeGlyphsAreNotKept) {
    Canvas surface(640, 480);
    // Many sizes: each renders and keeps its own glyphs, more of them than
    // the cache holds.
    for (int size = 8; size < 192; ++size)
        fonts.DrawText(surface.target(), 0, 0, {u"MS Gothic", double(size), false, false}, 0xFFFFFF,
                       u"永あ漢字");
    EXPECT_LE(fonts.glyphCacheBytes(), QtFontEngine::kGlyphCacheBytes);
    EXPECT_GT(fonts.glyphCacheBytes(), QtFontEngine::kGlyphCacheBytes / 2);

    // The largest size the player takes (2048 pixels): glyphs far larger
    // than the surface are drawn where they land on it, and are not kept.
    const FontStyle huge{u"ＭＳ ゴシック", 1536, false, false};
    Canvas big(640, 480, 0xFF102030u);
    const size_t before = fonts.glyphCacheBytes();
    fonts.DrawText(big.target(), -700, -500, huge, 0xFFFFFF, u"永");
    EXPECT_EQ(fonts.glyphCacheBytes(), before);
    // Part of the character's strokes cover the surface in the text colour.
    int ink = 0;
    for (uint32_t pixel : big.pixels) ink += pixel == 0xFFFFFFFFu;
    EXPECT_GT(ink, 1000);
}

TEST_F(QtFonts, NothingToDrawChangesNothing) {
    Canvas surface(40, 40);
    fonts.DrawText(surface.target(), 5, 5, {u"MS Gothic", 14.25, false, false}, 0xFFFFFF, u"");
    fonts.DrawText(surface.target(), 5, 5, {u"MS Gothic", 14.25, false, false}, 0xFFFFFF, u" ");
    for (uint32_t pixel : surface.pixels) EXPECT_EQ(pixel, 0xFF000000u);
    Canvas empty(0, 0);
    fonts.DrawText(empty.target(), 0, 0, {u"MS Gothic", 14.25, false, false}, 0xFFFFFF, u"a");
}

}  // namespace
}  // namespace kobri
