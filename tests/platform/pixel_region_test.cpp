// Regions only ever grow: whatever is added stays covered, however many
// rectangles come and however they are merged.
#include "platform/pixel_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace kobri {
namespace {

TEST(PixelRect, IntersectionAndBoundingBox) {
    struct Case {
        const char* what;
        PixelRect a, b, intersection, bounds;
    } cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {"touching sides", {0, 0, 10, 10}, {10, 0, 5, 10}, {}, {0, 0, 15, 10}},
        {"apart", {0, 0, 2, 2}, {8, 9, 1, 1}, {}, {0, 0, 9, 10}},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        {"negative positions", {-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}, {-5, -5, 15, 15}},
        // An empty rectangle meets nothing and adds nothing, wherever it is.
        {"empty", {0, 0, 10, 10}, {50, 50, 0, 7}, {}, {0, 0, 10, 10}},
        {"negative width", {0, 0, 10, 10}, {-20, 0, -3, 4}, {}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Intersection(c.a, c.b), c.intersection) << c.what;
        EXPECT_EQ(Intersection(c.b, c.a), c.intersection) << c.what;
        EXPECT_EQ(BoundingBox(c.a, c.b), c.bounds) << c.what;
        EXPECT_EQ(BoundingBox(c.b, c.a), c.bounds) << c.what;
    }
}

TEST(PixelRegion, MergesWhatJoinsAndKeepsWhatLiesApart) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        std::vector<PixelRect> rects;
    } cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles", {{3, 3, 0, 5}, {1, 1, 5, -1}}, {}},
        {"one held by another", {{0, 0, 20, 20}, {5, 5, 2, 2}}, {{0, 0, 20, 20}}},
        {"one holding another", {{5, 5, 2, 2}, {0, 0, 20, 20}}, {{0, 0, 20, 20}}},
        {"side by side, same height", {{0, 0, 10, 20}, {10, 0, 10, 20}}, {{0, 0, 20, 20}}},
        // A glyph and its shadow two pixels lower right: the box covers
        // only 8 pixels more than both.
        {"glyph and shadow", {{100, 50, 14, 16}, {102, 52, 14, 16}}, {{100, 50, 16, 18}}},
        {"apart", {{0, 0, 10, 10}, {300, 200, 10, 10}}, {{0, 0, 10, 10}, {300, 200, 10, 10}}},
        // A fifth rectangle apart from four others joins the one that wastes
        // least: the one nearest along a side.
        {"full",
         {{0, 0, 10, 10},
          {100, 0, 10, 10},
          {0, 100, 10, 10},
          {100, 100, 10, 10},
          {100, 40, 10, 10}},
         {{0, 0, 10, 10}, {100, 0, 10, 50}, {0, 100, 10, 10}, {100, 100, 10, 10}}},
    };
    for (const Case& c : cases) {
        PixelRegion region;
        for (const PixelRect& r : c.added) region.Add(r);
        std::vector<PixelRect> rects(region.rects().begin(), region.rects().end());
        EXPECT_EQ(rects.size(), c.rects.size()) << c.what;
        for (const PixelRect& want : c.rects)
            EXPECT_NE(std::find(rects.begin(), rects.end(), want), rects.end())
                << c.what << ": no " << want.x << "," << want.y << " " << want.width << "x"
                << want.height;
    }
}

TEST(PixelRegion, RandomRectanglesStayCoveredAndTheRegionStaysSmall) {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> pos(-40, 680), size(0, 60);
    for (int round = 0; round < 200; ++round) {
        PixelRegion region;
        std::vector<PixelRect> added;
        const int n = 1 + round % 12;
        for (int i = 0; i < n; ++i) {
            added.push_back({pos(random), pos(random), size(random), size(random)});
            region.Add(added.back());
            ASSERT_LE(region.rects().size(), static_cast<size_t>(PixelRegion::kMaxRects));
        }
        for (const PixelRect& r : added)
            EXPECT_TRUE(region.Covers(r)) << "round " << round << ": " << r.x << "," << r.y;
        // No rectangle of the region lies inside another.
        for (const PixelRect& a : region.rects())
            for (const PixelRect& b : region.rects())
                if (&a != &b) {
                    EXPECT_FALSE(Contains(a, b)) << "round " << round;
                }
    }
}

TEST(PixelRegion, CoversOnlyWhatItsRectanglesCover) {
    PixelRegion region;
    region.Add({0, 0, 10, 10});
    region.Add({10, 5, 10, 10});
    EXPECT_TRUE(region.Covers({0, 0, 10, 10}));
    EXPECT_TRUE(region.Covers({5, 5, 15, 5}));     // across both
    EXPECT_FALSE(region.Covers({5, 0, 10, 5}));    // the corner above the second
    EXPECT_FALSE(region.Covers({0, 0, 21, 1}));    // one column past
    EXPECT_TRUE(region.Covers({200, 200, 0, 0}));  // nothing to cover
    EXPECT_EQ(region.bounds(), (PixelRect{0, 0, 20, 15}));

    const PixelRegion clipped = region.ClippedTo({8, 8, 100, 100});
    EXPECT_EQ(clipped.bounds(), (PixelRect{8, 8, 12, 7}));
    EXPECT_FALSE(clipped.Covers({0, 0, 10, 10}));
    EXPECT_TRUE(region.ClippedTo({500, 500, 10, 10}).empty());
}

}  // namespace
}  // namespace kobri
