/*
 * Drives the image commands through dispatched script lines on a 640 x 480 player. Image Load
 * fills ImageBuffer and SavedImage from a picture and leaves TextBuffer, Fore and the host alone.
 * Image Draw copies a block of the picture into TextBuffer and keeps its six numbers in
 * imageDrawRecord, which PTO later replays on a black page. Image Update and Image Show bring
 * TextBuffer to Fore. Pictures are made with Coded or similar colour functions, so each pixel read
 * back tells which source pixel it came from. A failing load must give a message and keep the
 * earlier picture, and the surfaces that show a picture must share its pixels until one of them is
 * drawn on.
 */
#include "player/graphics/image_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "graphics/graphics_fixture.h"
#include "platform/encoding.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Coded;
using testing::Px;
using testing::SamePixels;

class ImageCommands : public testing::GraphicsTest {};

// Compares the numbers as doubles, so fractional arguments are checked as given, not rounded.
void ExpectRecord(const ImageDrawRecord& r, std::array<double, 6> expected) {
    EXPECT_EQ((std::array<double, 6>{r.SourceLeft, r.SourceTop, r.SourceRight, r.SourceBottom,
                                     r.DestLeft, r.DestTop}),
              expected);
}

TEST_F(ImageCommands, LoadTakesSizeAndLeavesScreenAlone) {
    // The format comes from the content: the name need not end in ".bmp".
    WritePicture("pics/Back.dat", 64, 32, Coded);
    G().TextBuffer.Fill(Px(0x112233));
    G().Fore.Fill(Px(0x445566));
    const Surface textBefore = G().TextBuffer, foreBefore = G().Fore;
    const int presents = tp.host.presentCount();

    // Backslash and lower case still find pics/Back.dat.
    Run(u"<Image Load:pics\\back.dat:>");

    for (const Surface* s : {&G().ImageBuffer, &G().SavedImage}) {
        EXPECT_EQ(s->width(), 64);
        EXPECT_EQ(s->height(), 32);
        // The far corner and an inner pixel would both differ if the copy were flipped or shifted.
        EXPECT_EQ(s->GetPixel(63, 31), Px(Coded(63, 31)));
        EXPECT_EQ(s->GetPixel(5, 7), Px(Coded(5, 7)));
    }
    EXPECT_TRUE(SamePixels(G().TextBuffer, textBefore));
    EXPECT_TRUE(SamePixels(G().Fore, foreBefore));
    // Loading presents nothing and raises no message.
    EXPECT_EQ(tp.host.presentCount(), presents);
    EXPECT_TRUE(tp.host.messages().empty());
}

TEST_F(ImageCommands, DrawCopiesTheBlockAndRecordsTheNumbers) {
    WritePicture("bg.bmp", 640, 480, Coded);
    Run(u"<Image Load:bg.bmp:>");
    const uint32_t keep = Px(0x0000FE);
    G().TextBuffer.Fill(keep);
    const Surface foreBefore = G().Fore;

    // Source (100,0) to (300,200) is a 200 x 200 block placed at (50,60), so its last pixel lands
    // at (249,259) and comes from (299,199).
    Run(u"<Image Draw:100:0:300:200:50:60:>");

    const Surface& tb = G().TextBuffer;
    EXPECT_EQ(tb.GetPixel(50, 60), Px(Coded(100, 0)));
    EXPECT_EQ(tb.GetPixel(249, 259), Px(Coded(299, 199)));
    // One pixel past each edge of the block keeps the fill.
    EXPECT_EQ(tb.GetPixel(49, 60), keep);
    EXPECT_EQ(tb.GetPixel(250, 60), keep);
    EXPECT_EQ(tb.GetPixel(50, 59), keep);
    EXPECT_EQ(tb.GetPixel(50, 260), keep);
    ExpectRecord(G().imageDrawRecord, {100, 0, 300, 200, 50, 60});
    EXPECT_TRUE(SamePixels(G().Fore, foreBefore));
}

TEST_F(ImageCommands, DrawRoundsHalvesToEvenAfterSubtracting) {
    // Picture pixel = its x, so a drawn row tells source left, width and
    // destination left.
    WritePicture("ruler.bmp", 64, 1, [](int x, int) { return static_cast<uint32_t>(x + 1); });
    Run(u"<Image Load:ruler.bmp:>");
    // Halves round to even after the subtraction: for 0.5..11 the left 0.5 becomes 0 and the width
    // 10.5 becomes 10, where rounding both ends first would give 11 - 0 = 11.
    const struct {
        double x1, x2, dx;
        int sourceLeft, width, destLeft;
    } cases[] = {
        {10.5, 20.5, 0, 10, 10, 0},  // 10.5 -> 10
        {11.5, 21.5, 0, 12, 10, 0},  // 11.5 -> 12
        {0.5, 10, 0, 0, 10, 0},      // the width 9.5 rounds to 10, not 10 - 0
        {0.5, 11, 0, 0, 10, 0},      // 10.5 -> 10
        {0, 8.5, 0, 0, 8, 0},       {0, 10, 2.5, 0, 10, 2},
        {0, 10, 3.5, 0, 10, 4},     {20, 10, 0, 0, 0, 0},  // a negative width draws nothing
    };
    for (const auto& c : cases) {
        G().TextBuffer.Fill(Px(0));
        // Called directly with doubles, so no script parsing rounds them first.
        DrawImageRect(P(), c.x1, 0, c.x2, 1, c.dx, 0);
        int first = -1, count = 0;
        // Scans past the 64-pixel picture, so a block drawn too wide would be counted.
        for (int x = 0; x < 100; ++x)
            if (G().TextBuffer.GetPixel(x, 0) != Px(0)) {
                if (first < 0) first = x;
                ++count;
            }
        SCOPED_TRACE(std::to_string(c.x1) + ".." + std::to_string(c.x2) + " to " +
                     std::to_string(c.dx));
        EXPECT_EQ(count, c.width);
        if (c.width > 0) {
            EXPECT_EQ(first, c.destLeft);
            EXPECT_EQ(G().TextBuffer.GetPixel(first, 0),
                      Px(static_cast<uint32_t>(c.sourceLeft + 1)));
        }
        // The record keeps the arguments unrounded, even for the negative width that drew nothing.
        ExpectRecord(G().imageDrawRecord, {c.x1, 0, c.x2, 1, c.dx, 0});
    }
}

TEST_F(ImageCommands, SmallPictureChangesOnlyItsBlock) {
    // The draw asks for 640 x 480, but only the 320 x 240 the picture has is copied; everything
    // else keeps 0x123456.
    WritePicture("small.bmp", 320, 240, [](int, int) { return 0x00FF00u; });
    Run(u"<Image Load:small.bmp:>");
    G().TextBuffer.Fill(Px(0x123456));
    Run(u"<Image Draw:0:0:640:480:0:0:>");
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t expected = x < 320 && y < 240 ? Px(0x00FF00) : Px(0x123456);
            (G().TextBuffer.GetPixel(x, y) == expected ? inside : outside)++;
        }
    EXPECT_EQ(outside, 0) << "pixels that differ from the expected layout";
}

TEST_F(ImageCommands, UpdateShowsTheFrameOnlyForExistingKinds) {
    WritePicture("bg.bmp", 640, 480, Coded);
    Run(u"<Image Load:bg.bmp:>");
    Run(u"<Image Draw:0:0:640:480:0:0:>");
    const Surface blank = G().Fore;
    // 12, 1.5, 0.5 and -1 are not accepted kinds: Fore, the present count and EffectBusy stay as
    // they were.
    for (const char16_t* line : {u"<Image Update:12:>", u"<Image Update:1.5:>",
                                 u"<Image Update:0.5:>", u"<Image Update:-1:>"}) {
        const int presents = tp.host.presentCount();
        Run(line);
        EXPECT_TRUE(SamePixels(G().Fore, blank)) << Utf16ToUtf8(line);
        EXPECT_EQ(tp.host.presentCount(), presents);
        EXPECT_EQ(P().input.EffectBusy, 0);
    }
    // Kind 0, every transition kind, and any kind while skipping end with
    // the composed frame on the screen.
    for (const char16_t* line : {u"<Image Update:0:>", u"<Image Update:1:>", u"<Image Update:6:>",
                                 u"<Image Update:11:>"}) {
        G().Fore = blank;
        Run(line);
        EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer)) << Utf16ToUtf8(line);
        EXPECT_EQ(P().input.EffectBusy, 0);
        // The host's last present is Fore's own pixels.
        EXPECT_EQ(tp.host.lastPresented().pixels, G().Fore.view().pixels);
    }
    G().Fore = blank;
    // With SkipMode 1, even kind 12, refused above, composes the frame.
    P().input.SkipMode = 1;
    Run(u"<Image Update:12:>");
    EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));
}

TEST_F(ImageCommands, PageTurnReplaysOnlyTheLastDraw) {
    WritePicture("bg.bmp", 640, 480, Coded);
    Run(u"<Image Load:bg.bmp:>");
    Run(u"<Image Draw:0:0:100:100:0:0:>");
    Run(u"<Image Draw:200:200:300:300:400:300:>");
    EXPECT_EQ(G().TextBuffer.GetPixel(10, 10), Px(Coded(10, 10)));

    // PTO clears TextBuffer to black and replays only the record of the second draw, so (10,10)
    // from the first draw turns black and the 100 x 100 block lands at (400,300) through
    // (499,399).
    Run(u"<PTO>");

    EXPECT_EQ(G().TextBuffer.GetPixel(10, 10), Px(0));
    EXPECT_EQ(G().TextBuffer.GetPixel(400, 300), Px(Coded(200, 200)));
    EXPECT_EQ(G().TextBuffer.GetPixel(499, 399), Px(Coded(299, 299)));
    EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));
    ExpectRecord(G().imageDrawRecord, {200, 200, 300, 300, 400, 300});
}

TEST_F(ImageCommands, PageTurnBeforeAnyDrawShowsBlack) {
    WritePicture("bg.bmp", 640, 480, Coded);
    Run(u"<Image Load:bg.bmp:>");
    G().TextBuffer.Fill(Px(0x808080));
    // No draw has been recorded, so Fore ends as a fresh 640 x 480 surface, not the 0x808080 fill.
    Run(u"<PTO>");
    EXPECT_TRUE(SamePixels(G().Fore, Surface(640, 480)));
}

TEST_F(ImageCommands, ShowLoadsDrawsFullScreenAndKeepsTheLookBackPage) {
    WritePicture("bg.bmp", 640, 480, Coded);
    WritePicture("small.bmp", 320, 240, [](int, int) { return 0x00FF00u; });
    // Text origin and a sprite record are set beforehand: Show must move the text position to
    // (40,30) and leave spliteDrawRecord's Width at 3.
    P().text.TextTop = 30;
    P().text.TextLeft = 40;
    G().spliteDrawRecord = {1, 2, 3, 4};
    G().TextBuffer.Fill(Px(0x224466));
    const Surface page = G().TextBuffer;

    Run(u"<Image Show:bg.bmp:0:>");

    ExpectRecord(G().imageDrawRecord, {0, 0, 640, 480, 0, 0});
    // The page shown before the Show is kept in LastDispImage[2] for the look-back.
    EXPECT_TRUE(SamePixels(G().LastDispImage[2], page));
    EXPECT_EQ(G().Fore.GetPixel(639, 479), Px(Coded(639, 479)));
    EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));
    EXPECT_EQ(P().text.LocateX, 40);
    EXPECT_EQ(P().text.LocateY, 30);
    EXPECT_EQ(G().spliteDrawRecord.Width, 3);

    // A smaller picture: the old frame stays where it does not reach.
    Run(u"<Image Show:small.bmp:0:>");
    // A 320 x 240 picture drawn full screen changes only its block, so (320,240) still shows
    // bg.bmp.
    EXPECT_EQ(G().Fore.GetPixel(319, 239), Px(0x00FF00));
    EXPECT_EQ(G().Fore.GetPixel(320, 240), Px(Coded(320, 240)));
}

// The background surfaces show one picture, held once: a large picture
// must not cost its pixels once per surface that shows it.
TEST_F(ImageCommands, APictureIsHeldOnceWhateverShowsIt) {
    WritePicture("bg.bmp", 700, 500, Coded);
    WritePicture("sheet.bmp", 90, 70, [](int x, int) { return x < 45 ? 0x3080F0u : 0u; });
    // Every distinct pixel buffer of a picture's size among the surfaces
    // and the pictures they keep.
    const auto buffers = [&](int width, int height) {
        // Collects pointers to pixel storage, so surfaces sharing one buffer count once; a
        // surface's loaded picture counts as well.
        std::set<const uint32_t*> found;
        for (const Surface* s : {&G().Fore, &G().TextBuffer, &G().ImageBuffer, &G().SavedImage,
                                 &G().SpliteBuffer, &G().LastDispImage[0], &G().LastDispImage[1],
                                 &G().LastDispImage[2], &G().Buffer, &G().DownTone}) {
            if (s->width() == width && s->height() == height) found.insert(s->view().pixels);
            if (const Picture* p = s->loadedPicture(); p && p->width == width && p->height == height)
                found.insert(p->pixels.data());
        }
        return found.size();
    };

    Run(u"<Image Load:bg.bmp:>");
    // After Load, ImageBuffer and SavedImage hold the 700 x 500 picture through one buffer.
    EXPECT_EQ(buffers(700, 500), 1u);
    Run(u"<Splite Load:sheet.bmp:>");
    Run(u"<Image Show:bg.bmp:0:>");
    EXPECT_EQ(buffers(700, 500), 1u);
    // The sprite sheet is held once as well.
    EXPECT_EQ(buffers(90, 70), 1u);
    EXPECT_EQ(G().Fore.GetPixel(699 - 100, 479), Px(Coded(599, 479)));

    // Drawing on one surface gives it pixels of its own; the other keeps
    // the picture as loaded.
    G().ImageBuffer.SetPixel(0, 0, Px(0xABCDEF));
    EXPECT_EQ(buffers(700, 500), 2u);
    EXPECT_EQ(G().SavedImage.GetPixel(0, 0), Px(Coded(0, 0)));
    EXPECT_EQ(G().ImageBuffer.loadedPicture()->pixels[0], Px(Coded(0, 0)));
}

TEST_F(ImageCommands, UnreadablePictureKeepsTheEarlierOne) {
    WritePicture("bg.bmp", 64, 32, Coded);
    // Starts like a bitmap but is not one; notes.txt is not a picture at all.
    tp.game.Write("bad.bmp", "BM this is not a bitmap");
    tp.game.Write("notes.txt", "plain text");
    // 64 GiB that take no disk space: a picture file no picture needs, which
    // must be refused without being read.
    std::filesystem::resize_file(tp.game.Write("huge.bmp", "BM"), uintmax_t{1} << 36);
    Run(u"<Image Load:bg.bmp:>");
    const Surface image = G().ImageBuffer, saved = G().SavedImage;

    const struct {
        const char16_t* line;
        const char* message;
    } cases[] = {
        {u"<Image Load:bad.bmp:>", "ピクチャが不正です。"},
        {u"<Image Load:notes.txt:>", "ピクチャが不正です。"},
        {u"<Image Load:missing.bmp:>", "ファイルが見つかりません。"},
        {u"<Image Load:huge.bmp:>", "ピクチャが不正です。 (huge.bmp: the file (68719476736 bytes)"},
    };
    for (const auto& c : cases) {
        // Ignore answers each error dialog, so Run returns and the next case runs.
        tp.host.QueueAnswer(MessageAnswer::Ignore);
        Run(c.line);
        ASSERT_FALSE(tp.host.messages().empty());
        EXPECT_NE(Utf16ToUtf8(tp.host.messages().back().text).find(c.message), std::string::npos)
            << Utf16ToUtf8(tp.host.messages().back().text);
        EXPECT_TRUE(SamePixels(G().ImageBuffer, image));
        EXPECT_TRUE(SamePixels(G().SavedImage, saved));
    }
    // Exactly one message per case.
    EXPECT_EQ(tp.host.messages().size(), std::size(cases));
}

TEST_F(ImageCommands, FailedShowStopsAfterKeepingTheLookBackPage) {
    tp.game.Write("bad.bmp", "BM");
    G().TextBuffer.Fill(Px(0x224466));
    // A preset record, which the failed Show must leave untouched.
    G().imageDrawRecord = {1, 2, 3, 4, 5, 6};
    const Surface fore = G().Fore;
    tp.host.QueueAnswer(MessageAnswer::Ignore);

    Run(u"<Image Show:bad.bmp:0:>");

    EXPECT_EQ(tp.host.messages().size(), 1u);
    // The page is kept for the look-back before the load fails.
    EXPECT_EQ(G().LastDispImage[2].GetPixel(0, 0), Px(0x224466));
    ExpectRecord(G().imageDrawRecord, {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(SamePixels(G().Fore, fore));
    // The text position is not moved the way a successful Show moves it.
    EXPECT_EQ(P().text.LocateX, -1);
}

}  // namespace
}  // namespace kobri
