/*
 * Tests Blit against fixed expectations and against BlitReference, along with DrawLine, CopyScreen
 * and Surface resizing. Numbered surfaces give each pixel its own value so a pixel copied from the
 * wrong place shows, and ExpectSame stops at the first differing pixel. Fixed cases cover the
 * raster ops and clipping against both surfaces, including rectangles whose coordinates approach
 * the int range. Seeded random rounds compare Blit with BlitReference, both on separate surfaces
 * and with a surface copied onto itself. The last tests check that lines leave out their end
 * point, that the logical screen size may exceed the surfaces, and how Resize and Clear treat a
 * loaded picture.
 */
#include "player/graphics/blit.h"

#include <gtest/gtest.h>

#include <random>

#include "player/graphics/surface.h"

namespace kobri {
namespace {

// Sets the top byte to 0xFF above a 24-bit colour, so every expected value has the same top byte.
constexpr uint32_t Px(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

// Every pixel different, so a pixel copied from the wrong place shows.
Surface Numbered(int width, int height, uint32_t base) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.SetPixel(x, y, Px(base + static_cast<uint32_t>(y * 256 + x)));
    return s;
}

// An ASSERT failure returns only from this helper, so the random tests check HasFatalFailure to
// stop their loops.
void ExpectSame(const Surface& actual, const Surface& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y))
                << "first difference at (" << x << ", " << y << ")";
}

// And gives 0x0F & 0x3C = 0x0C and 0x0F & 0xF0 = 0x00 per channel, and Paint ORs them to 0x3F and
// 0xFF; the 0xFF top byte survives both.
TEST(Blit, RasterOpsCombinePixelValues) {
    Surface dest(2, 1);
    dest.SetPixel(0, 0, Px(0x0F0F0F));
    dest.SetPixel(1, 0, Px(0x0F0F0F));
    Surface src(2, 1);
    src.SetPixel(0, 0, Px(0x3C3C3C));
    src.SetPixel(1, 0, Px(0xF0F0F0));
    const struct {
        RasterOp op;
        uint32_t first, second;
    } cases[] = {
        {RasterOp::Copy, Px(0x3C3C3C), Px(0xF0F0F0)},
        {RasterOp::And, Px(0x0C0C0C), Px(0x000000)},
        {RasterOp::Paint, Px(0x3F3F3F), Px(0xFFFFFF)},
    };
    for (const auto& c : cases) {
        // Each op starts from a fresh copy, so results never build on an earlier case.
        Surface d = dest;
        Blit(d, src, {0, 0, 2, 1, 0, 0}, c.op);
        EXPECT_EQ(d.GetPixel(0, 0), c.first);
        EXPECT_EQ(d.GetPixel(1, 0), c.second);
    }
}

TEST(Blit, ClipsToBothSurfaces) {
    const uint32_t keep = Px(0xABCDEF);
    const Surface src = Numbered(4, 4, 0x100000);
    auto s = [&](int x, int y) { return src.GetPixel(x, y); };
    // Each case lists the destination pixels that change; all others keep.
    const struct {
        const char* what;
        // The fields run destX, destY, width, height, srcX, srcY: for {-1, -1, 3, 3, 0, 0},
        // clipping drops the destination row and column at -1 and shifts the source by one, so
        // destination (0, 0) takes source (1, 1).
        BlitRect rect;
        std::vector<std::tuple<int, int, uint32_t>> changed;
        // Set when the rectangle covers all 4 x 4 source pixels from the origin, so the expected
        // surface becomes the source itself.
        bool copiesWholeSource = false;
    } cases[] = {
        {"destination beyond the top-left",
         {-1, -1, 3, 3, 0, 0},
         {{0, 0, s(1, 1)}, {1, 0, s(2, 1)}, {0, 1, s(1, 2)}, {1, 1, s(2, 2)}}},
        {"destination beyond the bottom-right", {3, 3, 3, 3, 0, 0}, {{3, 3, s(0, 0)}}},
        {"source beyond the bottom-right keeps the rest",
         {0, 0, 3, 3, 2, 2},
         {{0, 0, s(2, 2)}, {1, 0, s(3, 2)}, {0, 1, s(2, 3)}, {1, 1, s(3, 3)}}},
        {"source beyond the top-left keeps the rest", {1, 1, 2, 2, -1, -1}, {{2, 2, s(0, 0)}}},
        {"entirely outside the source", {0, 0, 2, 2, 4, 0}, {}},
        {"entirely outside the destination", {-2, 0, 2, 2, 0, 0}, {}},
        {"zero width", {0, 0, 0, 4, 0, 0}, {}},
        {"negative height", {0, 0, 4, -4, 0, 0}, {}},
        {"huge rectangle far beyond",
         {2000000000, 2000000000, 2100000000, 2100000000, -2000000000, -2000000000},
         {}},
        {"huge rectangle ending before", {-2147483647, 0, 2147483647, 1, 0, 0}, {}},
        {"huge rectangle reaching in", {0, 0, 2147483647, 2147483647, 0, 0}, {}, true},
    };
    for (const auto& c : cases) {
        Surface dest(4, 4, keep);
        Blit(dest, src, c.rect, RasterOp::Copy);
        Surface expected(4, 4, keep);
        for (const auto& [x, y, v] : c.changed) expected.SetPixel(x, y, v);
        if (c.copiesWholeSource) expected = src;
        // Failures inside ExpectSame are labelled with the case name.
        SCOPED_TRACE(c.what);
        ExpectSame(dest, expected);
    }
}

// Seeded, so a failure names a round that fails again on every run.
class RandomSurfaces {
  public:
    // Both bounds are inclusive.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    Surface Make(int maxSide) {
        // Sides may be 0, so empty surfaces are exercised as source and destination.
        Surface s(Between(0, maxSide), Between(0, maxSide));
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) s.SetPixel(x, y, Px(random_() & 0xFFFFFF));
        return s;
    }
    // Picks one of the RasterOp values 0 to 2.
    RasterOp Op() { return static_cast<RasterOp>(Between(0, 2)); }

  private:
    // A fixed seed makes the rounds identical on every run.
    std::mt19937 random_{20240611};
};

TEST(Blit, MatchesReferenceOnRandomSurfaces) {
    RandomSurfaces random;
    for (int round = 0; round < 3000; ++round) {
        const Surface dest = random.Make(9), src = random.Make(9);
        // Rectangles may start off either surface, have a width or height of -1 or 0, and reach
        // past the 9-pixel sides.
        const BlitRect r{random.Between(-5, 10), random.Between(-5, 10), random.Between(-1, 12),
                         random.Between(-1, 12), random.Between(-5, 10), random.Between(-5, 10)};
        const RasterOp op = random.Op();
        Surface fast = dest, reference = dest;
        Blit(fast, src, r, op);
        BlitReference(reference, src, r, op);
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSame(fast, reference);
        // Stops after the first failing round rather than reporting the following ones too.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(Blit, MatchesReferenceCopyingOntoItself) {
    // Source and destination overlap, shifted by a few pixels each way
    // (same row included): the copy must read every source pixel before
    // overwriting it, as a copy of the surface would.
    RandomSurfaces random;
    for (int round = 0; round < 3000; ++round) {
        const Surface start = random.Make(12);
        BlitRect r;
        r.srcX = random.Between(-2, 8);
        r.srcY = random.Between(-2, 8);
        // The destination is shifted at most 3 pixels across and 2 down or up from the source, so
        // the regions overlap, and a shift of 0 rows gives same-row overlap.
        r.destX = r.srcX + random.Between(-3, 3);
        r.destY = r.srcY + random.Between(-2, 2);
        r.width = random.Between(1, 12);
        r.height = random.Between(1, 12);
        const RasterOp op = random.Op();
        Surface fast = start, reference = start;
        // The same surface is passed as both destination and source.
        Blit(fast, fast, r, op);
        BlitReference(reference, reference, r, op);
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSame(fast, reference);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(DrawLine, LeavesTheEndPointAndClips) {
    const uint32_t ink = Px(0x00FF00);
    Surface s(6, 6);
    DrawLine(s, 0, 1, 4, 1, ink);   // horizontal: x 0..3
    DrawLine(s, 5, 0, 2, 3, ink);   // 45 degrees down-left: (5,0) (4,1) (3,2)
    DrawLine(s, 2, 5, 2, 5, ink);   // zero length paints nothing
    DrawLine(s, -3, 5, 8, 5, ink);  // clipped: x 0..5 on row 5
    // Scanning row by row gives the same order in which expected is written.
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (s.GetPixel(x, y) == ink) painted.emplace_back(x, y);
    // (4, 1) comes from the diagonal, not the horizontal line, and (2, 3) is missing because the
    // diagonal's end point is left out.
    const std::vector<std::pair<int, int>> expected = {{5, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                                       {4, 1}, {3, 2}, {0, 5}, {1, 5}, {2, 5},
                                                       {3, 5}, {4, 5}, {5, 5}};
    EXPECT_EQ(painted, expected);
}

TEST(CopyScreen, LogicalScreenLargerThanSurfaces) {
    // 648 x 488 over 640 x 480 surfaces: everything copies, nothing breaks.
    const Surface src = Numbered(640, 480, 0);
    Surface dest(640, 480, Px(0x123456));
    // The logical size exceeds both surfaces by 8 pixels each way.
    CopyScreen(dest, src, 648, 488);
    ExpectSame(dest, src);
}

TEST(Surface, ResizeKeepsOverlapAndClearRedrawsLoadedPicture) {
    Surface s = Numbered(4, 3, 0);
    const Surface before = s;
    // Going from 4 x 3 to 2 x 5, the 2 x 3 overlap keeps its pixels and the new rows get the fill
    // pixel.
    s.Resize(2, 5);
    EXPECT_EQ(s.GetPixel(1, 2), before.GetPixel(1, 2));
    EXPECT_EQ(s.GetPixel(0, 4), s.fillPixel());

    // Pixels are listed row by row, so (1, 1) is Px(4).
    Picture picture{2, 2, {Px(1), Px(2), Px(3), Px(4)}};
    s.LoadPicture(picture);
    EXPECT_EQ(s.width(), 2);
    EXPECT_EQ(s.height(), 2);
    EXPECT_EQ(s.pixels(), picture.pixels);
    // Grown later (as a window resize does), then cleared: fill colour with
    // the picture at the top-left, and the text position back to (0, 0).
    s.Resize(3, 3);
    s.Fill(Px(0x777777));
    s.textX = 9;
    s.textY = 9;
    // After Clear, (1, 1) shows the picture's pixel again, while (2, 2), outside the 2 x 2
    // picture, is the fill pixel.
    s.Clear();
    EXPECT_EQ(s.GetPixel(1, 1), Px(4));
    EXPECT_EQ(s.GetPixel(2, 2), s.fillPixel());
    EXPECT_EQ(s.textX, 0);
    EXPECT_EQ(s.textY, 0);
}

}  // namespace
}  // namespace kobri
