// Surfaces share their pixels until one writes: copies (snapshots of the
// player state among them) never see each other's drawing.
#include "player/graphics/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "player/graphics/blit.h"

namespace kobri {
namespace {

constexpr uint32_t Px(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

Surface Numbered(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.SetPixel(x, y, Px(static_cast<uint32_t>(y * 256 + x)));
    return s;
}

TEST(SurfaceSharing, EveryWriteLeavesTheCopiesAlone) {
    const Surface source = Numbered(4, 3);
    struct Case {
        const char* write;
        std::function<void(Surface&)> apply;
    } cases[] = {
        {"SetPixel", [](Surface& s) { s.SetPixel(1, 1, Px(0xABCDEF)); }},
        {"scanline", [](Surface& s) { s.scanline(2)[3] = Px(0xABCDEF); }},
        {"target", [](Surface& s) { s.target().Row(0)[0] = Px(0xABCDEF); }},
        {"Fill", [](Surface& s) { s.Fill(Px(0xABCDEF)); }},
        {"Clear", [](Surface& s) { s.Clear(); }},
        {"Resize", [](Surface& s) { s.Resize(2, 2); }},
        {"Blit",
         [&](Surface& s) {
             Blit(s, Surface(4, 3, Px(0xABCDEF)), BlitRect{1, 1, 2, 2, 0, 0}, RasterOp::Copy);
         }},
        {"Blit onto itself",
         [](Surface& s) {
             Blit(s, s, BlitRect{1, 0, 3, 3, 0, 0}, RasterOp::Copy);
         }},
        {"LoadPicture",
         [](Surface& s) {
             s.LoadPicture(Picture{1, 1, {Px(0xABCDEF)}});
         }},
        {"SharePixelsOf",
         [](Surface& s) {
             Surface other(4, 3, Px(0xABCDEF));
             s.SharePixelsOf(other);
         }},
    };
    for (const Case& c : cases) {
        Surface a = source;
        const Surface b = a;
        // A copy costs no pixels: both read the same ones.
        EXPECT_EQ(a.view().pixels, b.view().pixels) << c.write;
        c.apply(a);
        EXPECT_EQ(b.pixels(), source.pixels()) << c.write << " changed the copy";
        EXPECT_NE(a.pixels(), source.pixels()) << c.write << " changed nothing";
    }
}

// Every write says where it changed pixels: each pixel that differs
// afterwards lies in the surface's changed region, which is the box of the
// write cut to the surface (the host repaints no more than that).
TEST(SurfaceChanges, EveryWriteMarksWhereItWrote) {
    const uint32_t ink = Px(0xABCDEF);
    struct Case {
        const char* write;
        std::function<void(Surface&)> apply;
        PixelRect marked;
    } cases[] = {
        {"SetPixel", [&](Surface& s) { s.SetPixel(3, 2, ink); }, {3, 2, 1, 1}},
        {"SetPixel outside", [&](Surface& s) { s.SetPixel(8, 2, ink); }, {}},
        {"Fill", [&](Surface& s) { s.Fill(ink); }, {0, 0, 8, 6}},
        {"Clear", [](Surface& s) { s.Clear(); }, {0, 0, 8, 6}},
        {"Resize", [](Surface& s) { s.Resize(4, 7); }, {0, 0, 4, 7}},
        {"LoadPicture",
         [&](Surface& s) {
             s.LoadPicture(Picture{2, 1, {ink, ink}});
         },
         {0, 0, 2, 1}},
        {"Blit, cut at the corner",
         [&](Surface& s) {
             Blit(s, Surface(3, 3, ink), BlitRect{6, 4, 3, 3, 0, 0}, RasterOp::Copy);
         },
         {6, 4, 2, 2}},
        {"Blit from outside the source",
         [&](Surface& s) {
             Blit(s, Surface(3, 3, ink), BlitRect{0, 0, 3, 3, 2, 2}, RasterOp::Paint);
         },
         {0, 0, 1, 1}},
        {"Blit of nothing",
         [&](Surface& s) {
             Blit(s, Surface(3, 3, ink), BlitRect{0, 0, 0, 3, 0, 0}, RasterOp::Copy);
         },
         {}},
        {"DrawLine", [&](Surface& s) { DrawLine(s, 1, 1, 5, 3, ink); }, {1, 1, 5, 3}},
        {"DrawLine leaving the surface",
         [&](Surface& s) { DrawLine(s, -2, 5, 20, 5, ink); },
         {0, 5, 8, 1}},
        {"MarkChanged",
         [](Surface& s) {
             s.MarkChanged({-3, 4, 5, 9});
         },
         {0, 4, 2, 2}},
    };
    for (const Case& c : cases) {
        Surface s = Numbered(8, 6);
        s.TakeChanged();
        const Surface before = s;
        c.apply(s);
        EXPECT_EQ(s.changed().bounds(), c.marked)
            << c.write << ": " << s.changed().bounds().x << "," << s.changed().bounds().y << " "
            << s.changed().bounds().width << "x" << s.changed().bounds().height;
        for (int y = 0; y < std::min(s.height(), before.height()); ++y)
            for (int x = 0; x < std::min(s.width(), before.width()); ++x)
                if (s.GetPixel(x, y) != before.GetPixel(x, y)) {
                    EXPECT_TRUE(s.changed().Covers({x, y, 1, 1}))
                        << c.write << " " << x << "," << y;
                }
        // Taking the region empties it; copies carry what was not taken.
        const Surface copy = s;
        EXPECT_EQ(copy.changed().bounds(), c.marked) << c.write;
        s.TakeChanged();
        EXPECT_TRUE(s.changed().empty()) << c.write;
    }
}

// A fill leaves only its colour, whatever was drawn since the last fill and
// however (a fill with the same colour may fill just where that was), also
// with a copy of the surface taken in between.
TEST(SurfaceChanges, AFillLeavesOnlyItsColourAfterAnyWrite) {
    const uint32_t ink = Px(0xABCDEF), paper = Px(0x102030);
    const std::function<void(Surface&)> writes[] = {
        [&](Surface& s) { s.SetPixel(3, 2, ink); },
        [&](Surface& s) {
            s.MarkChanged({5, 1, 1, 1});
            s.scanline(1)[5] = ink;
        },
        [&](Surface& s) {
            s.MarkChanged({0, 5, 1, 1});
            s.target().Row(5)[0] = ink;
        },
        [&](Surface& s) {
            Blit(s, Surface(3, 3, ink), BlitRect{6, 4, 3, 3, 0, 0}, RasterOp::Copy);
        },
        [&](Surface& s) { DrawLine(s, 1, 1, 5, 3, ink); },
        [&](Surface& s) { s.Fill(ink); },
        [&](Surface& s) { s.Resize(9, 7); },
        [&](Surface& s) {
            s.LoadPicture(Picture{2, 1, {ink, ink}});
        },
    };
    for (size_t i = 0; i < std::size(writes); ++i)
        for (bool copied : {false, true}) {
            Surface s(8, 6, paper);
            s.setFillPixel(paper);
            for (int round = 0; round < 2; ++round) {
                writes[i](s);
                writes[(i + 1) % std::size(writes)](s);
                const Surface copy = s;
                if (!copied) s.SetPixel(0, 0, s.GetPixel(0, 0));  // pixels of its own
                s.Fill(paper);
                EXPECT_EQ(s.pixels(), Surface(s.width(), s.height(), paper).pixels())
                    << "write " << i << ", round " << round << (copied ? ", copied" : "");
                EXPECT_TRUE(s.changed().Covers(s.bounds())) << i;
            }
        }
    // A picture smaller than the surface, cleared onto it again and again.
    Surface s(4, 3, paper);
    s.setFillPixel(paper);
    s.LoadPicture(Picture{2, 2, {ink, ink, ink, ink}});
    s.Resize(4, 3);
    for (int round = 0; round < 3; ++round) {
        s.Clear();
        s.SetPixel(3, 2, ink);
        s.Clear();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(s.GetPixel(x, y), x < 2 && y < 2 ? ink : paper) << x << "," << y;
    }
}

// A new size keeps the pixels where old and new overlap and fills the rest,
// whether the pixels move within the memory they have (smaller, or back to
// a size that fits) or into new memory (larger, or shared with a copy).
TEST(SurfaceSharing, ResizeKeepsTheOverlapWhereverThePixelsGo) {
    const int sizes[][2] = {{2, 5}, {5, 2}, {3, 3}, {6, 2}, {4, 1}, {5, 3}, {1, 9}, {0, 3}, {4, 3}};
    for (bool shared : {false, true}) {
        for (const auto& to : sizes) {
            Surface s = Numbered(4, 3);
            s.setFillPixel(Px(0xF00D));
            const Surface copy = s;
            if (!shared) s.SetPixel(0, 0, copy.GetPixel(0, 0));  // its own pixels
            s.Resize(to[0], to[1]);
            ASSERT_EQ(s.width(), to[0]);
            ASSERT_EQ(s.height(), to[1]);
            ASSERT_EQ(s.pixels().size(), static_cast<size_t>(to[0] * to[1]));
            for (int y = 0; y < to[1]; ++y)
                for (int x = 0; x < to[0]; ++x)
                    EXPECT_EQ(s.GetPixel(x, y),
                              x < 4 && y < 3 ? Numbered(4, 3).GetPixel(x, y) : Px(0xF00D))
                        << to[0] << "x" << to[1] << " at " << x << "," << y;
            EXPECT_EQ(copy.pixels(), Numbered(4, 3).pixels()) << "the copy changed";
        }
    }
    // Smaller and back into the same memory, as the window's start does.
    Surface s = Numbered(4, 3);
    const uint32_t* memory = s.view().pixels;
    s.Resize(3, 2);
    s.Resize(4, 3);
    EXPECT_EQ(s.view().pixels, memory);
    EXPECT_EQ(s.GetPixel(2, 1), Numbered(4, 3).GetPixel(2, 1));
    EXPECT_EQ(s.GetPixel(3, 1), s.fillPixel());
}

// Resizing many at once gives each surface what its own resize gives; those
// that shared pixels and fill colour share the result, and still never see
// each other's drawing afterwards.
TEST(SurfaceSharing, ResizingTogetherGivesWhatEachOwnResizeGives) {
    Surface a = Numbered(4, 3);
    Surface b = a, sameSize = a;
    Surface otherFill = a;
    otherFill.setFillPixel(Px(0xF00D));
    Surface own = Numbered(4, 3);
    Surface empty;
    Surface* all[] = {&a, &b, &otherFill, &own, &empty};
    std::vector<Surface> alone;
    for (Surface* s : all) {
        alone.push_back(*s);
        alone.back().SetPixel(0, 0, s->GetPixel(0, 0));  // pixels of its own
        alone.back().Resize(5, 2);
    }
    Surface::ResizeAll({&a, &b, &otherFill, &own, &empty}, 5, 2);
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(all[i]->pixels(), alone[i].pixels()) << i;
        EXPECT_TRUE(all[i]->changed().Covers(all[i]->bounds())) << i;
    }
    EXPECT_EQ(a.view().pixels, b.view().pixels);
    EXPECT_NE(a.view().pixels, otherFill.view().pixels);
    b.SetPixel(1, 1, Px(0x123456));
    EXPECT_EQ(a.pixels(), alone[0].pixels());
    EXPECT_EQ(sameSize.pixels(), Numbered(4, 3).pixels());
    // Surfaces already of the size are left as they are.
    Surface kept = Numbered(5, 2), twin = kept;
    kept.TakeChanged();
    twin.TakeChanged();
    Surface::ResizeAll({&kept, &twin}, 5, 2);
    EXPECT_TRUE(kept.changed().empty());
    EXPECT_TRUE(twin.changed().empty());
}

// Assigning a snapshot's surface over a player's keeps the pixels the
// player's surface owned, and its first write copies into them: restoring
// again and again allocates nothing.
TEST(SurfaceSharing, AnAssignedSurfaceWritesIntoThePixelsItOwned) {
    const Surface snapshot = Numbered(4, 3);
    Surface live = Numbered(4, 3);
    live.SetPixel(0, 0, Px(0x111111));
    const uint32_t* owned = live.view().pixels;
    for (int round = 0; round < 3; ++round) {
        live = snapshot;
        EXPECT_EQ(live.view().pixels, snapshot.view().pixels);
        live.SetPixel(3, 2, Px(0xABCDEF));
        EXPECT_EQ(live.view().pixels, owned) << round;
        EXPECT_EQ(live.GetPixel(0, 0), snapshot.GetPixel(0, 0)) << round;
        EXPECT_EQ(live.GetPixel(3, 2), Px(0xABCDEF));
        EXPECT_EQ(snapshot.GetPixel(3, 2), Numbered(4, 3).GetPixel(3, 2));
    }
    // A fill reuses them as well.
    live = snapshot;
    live.Fill(Px(0x222222));
    EXPECT_EQ(live.view().pixels, owned);
    EXPECT_EQ(snapshot.pixels(), Numbered(4, 3).pixels());
}

// A page kept before the page is cleared: the kept surface holds the page's
// pixels without a copy, and the clear goes into the pixels it held before,
// round after round; neither surface's later writes reach the other.
TEST(SurfaceSharing, AKeptPageSharesThePageAndTheClearReusesWhatItHeld) {
    const uint32_t paper = Px(0x102030), ink = Px(0xABCDEF);
    Surface page(6, 4, paper), kept(6, 4, Px(0x777777));
    page.setFillPixel(paper);
    kept.SetPixel(0, 0, ink);  // pixels of its own
    for (int round = 0; round < 3; ++round) {
        page.SetPixel(round, 1, ink);
        const std::vector<uint32_t> written = page.pixels();
        const uint32_t* held = kept.view().pixels;
        kept.TakeChanged();
        kept.SharePixelsOf(page);
        EXPECT_EQ(kept.view().pixels, page.view().pixels) << round;
        EXPECT_TRUE(kept.changed().Covers(kept.bounds())) << round;

        page.Clear();
        EXPECT_EQ(page.view().pixels, held) << round;
        EXPECT_EQ(page.pixels(), Surface(6, 4, paper).pixels()) << round;
        EXPECT_EQ(kept.pixels(), written) << round;
        kept.SetPixel(5, 3, Px(0x555555));
        EXPECT_EQ(page.GetPixel(5, 3), paper) << round;
    }
}

TEST(SurfaceSharing, APictureIsSharedUntilDrawnOnAndStaysAsLoaded) {
    const Picture picture{2, 2, {Px(1), Px(2), Px(3), Px(4)}};
    Surface image(640, 480), saved(640, 480);
    image.LoadPicture(picture);
    saved = image;
    EXPECT_EQ(image.view().pixels, image.loadedPicture()->pixels.data());
    EXPECT_EQ(saved.view().pixels, image.view().pixels);

    // Drawing on the surface leaves the picture as it was loaded, so that a
    // clear brings it back.
    image.SetPixel(0, 0, Px(0xABCDEF));
    EXPECT_EQ(image.loadedPicture()->pixels, picture.pixels);
    EXPECT_EQ(saved.GetPixel(0, 0), Px(1));
    image.Clear();
    EXPECT_EQ(image.pixels(), picture.pixels);
    EXPECT_EQ(image.view().pixels, image.loadedPicture()->pixels.data());
}

}  // namespace
}  // namespace kobri
