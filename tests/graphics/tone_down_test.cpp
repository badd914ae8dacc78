#include "player/graphics/tone_down.h"

#include <gtest/gtest.h>

#include "graphics/frame_recorder.h"
#include "graphics/graphics_fixture.h"
#include "platform/encoding.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Coded;
using testing::Px;
using testing::SamePixels;

// Never black, every pixel different.
uint32_t PicturePixel(int x, int y) {
    return Coded(x, y) | 0x800000;
}

class ToneDown : public testing::GraphicsTest {
  protected:
    // Counts the pixels of s that break the hatch rule: hatched (colour c)
    // exactly where x + y is even inside the band y < h, x + y <= bandEnd,
    // and the picture elsewhere.
    static int HatchFaults(const Surface& s, uint32_t c, int h, int bandEnd,
                           uint32_t (*picture)(int, int), int pictureLeft = 0) {
        int faults = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const bool hatched = (x + y) % 2 == 0 && y < h && x + y <= bandEnd;
                const uint32_t want = hatched ? c : Px(picture(x - pictureLeft, y));
                faults += s.GetPixel(x, y) != want;
            }
        return faults;
    }
};

TEST_F(ToneDown, HatchesEvenPixelsOfTheBackgroundAndShowsThemAfterTheNextUpdate) {
    WritePicture("bg.bmp", 640, 480, PicturePixel);
    Run(u"<Image Load:bg.bmp:>");
    const Surface screen = G().Fore;
    const int presents = tp.host.presentCount();

    Run(u"<DownTone:0:0:0:>");
    EXPECT_TRUE(SamePixels(G().Fore, screen));
    EXPECT_EQ(tp.host.presentCount(), presents);
    // SavedImage (the pause view's picture) is never hatched.
    EXPECT_EQ(HatchFaults(G().SavedImage, Px(0), 0, -1, PicturePixel), 0);

    Run(u"<Image Draw:0:0:640:480:0:0:>");
    Run(u"<Image Update:0:>");
    EXPECT_EQ(HatchFaults(G().Fore, Px(0), 488, 648 + 488, PicturePixel), 0);

    // <ClearBuffer> puts the loaded picture back without the hatch.
    Run(u"<ClearBuffer>");
    EXPECT_EQ(HatchFaults(G().ImageBuffer, Px(0), 0, -1, PicturePixel), 0);
}

TEST_F(ToneDown, OnlyTheLogicalScreensBandOfABigPictureIsHatched) {
    // Taller than the logical screen (rows from 488 on stay) and wider than
    // its band (x + y beyond 648 + 488 stays).
    WritePicture("big.bmp", 1200, 600, PicturePixel);
    Run(u"<Image Load:big.bmp:>");
    Run(u"<DownTone:10:20:30:>");
    EXPECT_EQ(HatchFaults(G().ImageBuffer, Px(0x0A141E), 488, 1136, PicturePixel), 0);
    // A second hatch in another colour wins on the same pixels.
    Run(u"<DownTone:0:0:255:>");
    EXPECT_EQ(HatchFaults(G().ImageBuffer, Px(0x0000FF), 488, 1136, PicturePixel), 0);
}

TEST_F(ToneDown, ColourComponentsAreRoundedAndClamped) {
    const struct {
        const char16_t* line;
        uint32_t pixel;
    } cases[] = {
        {u"<DownTone:-5:300:128:>", Px(0x00FF80)},
        {u"<DownTone:0.5:1.5:2.5:>", Px(0x000202)},  // halves to even
        {u"<DownTone:255.5:-0.4:32767.4:>", Px(0xFF00FF)},
    };
    WritePicture("bg.bmp", 8, 8, PicturePixel);
    for (const auto& c : cases) {
        Run(u"<Image Load:bg.bmp:>");
        Run(c.line);
        EXPECT_EQ(G().ImageBuffer.GetPixel(0, 0), c.pixel) << Utf16ToUtf8(c.line);
        EXPECT_EQ(G().ImageBuffer.GetPixel(1, 0), Px(PicturePixel(1, 0)));
    }
}

TEST_F(ToneDown, AComponentBeyondSixteenBitsFailsBeforeDrawing) {
    WritePicture("bg.bmp", 640, 480, PicturePixel);
    Run(u"<Image Load:bg.bmp:>");
    G().TextBuffer.Fill(Px(0x123456));
    const Surface image = G().ImageBuffer, page = G().LastDispImage[2], screen = G().Fore;
    for (const char16_t* line : {u"<DownTone:32767.5:0:0:>", u"<DownToneD:0:0:40000:1:>",
                                 u"<SpliteDownTone:0:32768:0:>"}) {
        tp.host.QueueAnswer(MessageAnswer::Ignore);
        Run(line);
    }
    EXPECT_EQ(tp.host.messages().size(), 3u);
    EXPECT_TRUE(SamePixels(G().ImageBuffer, image));
    EXPECT_TRUE(SamePixels(G().LastDispImage[2], page));
    EXPECT_TRUE(SamePixels(G().Fore, screen));
}

TEST_F(ToneDown, ShownAtOnceOrThroughATransition) {
    WritePicture("bg.bmp", 640, 480, PicturePixel);
    Run(u"<Image Load:bg.bmp:>");
    P().text.TextTop = 30;
    P().text.TextLeft = 40;
    G().TextBuffer.Fill(Px(0x224466));
    const Surface page = G().TextBuffer;

    testing::FrameRecorder rec(tp.host, P());
    Run(u"<DownToneD:255:255:255:4:>");

    EXPECT_EQ(rec.frames.size(), 5u);  // transition 4 draws five frames
    EXPECT_EQ(HatchFaults(G().Fore, Px(0xFFFFFF), 488, 1136, PicturePixel), 0);
    EXPECT_TRUE(SamePixels(G().LastDispImage[2], page));
    EXPECT_EQ(G().imageDrawRecord.SourceRight, 640);
    EXPECT_EQ(G().imageDrawRecord.SourceBottom, 480);
    EXPECT_EQ(P().text.LocateX, 40);
    EXPECT_EQ(P().text.LocateY, 30);
}

TEST_F(ToneDown, SpriteSheetHalvesShareTheHatchOnlyWithAnEvenSpriteWidth) {
    // Sheets 2w wide; the mask half starts at column w, so for an odd w the
    // two halves' hatches fall on different pixels of the sprite.
    auto opaqueSheet = [](int w) { return [w](int x, int) { return x < w ? 0x00FF00u : 0u; }; };
    for (int w : {5, 4}) {
        SCOPED_TRACE("sprite width " + std::to_string(w));
        WritePicture("sheet.bmp", 2 * w, 6, opaqueSheet(w));
        Run(u"<Splite Load:sheet.bmp:>");
        Run(u"<SpliteDownTone:255:0:0:>");
        const Surface& sheet = G().SpliteBuffer;
        int sharedSpots = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 2 * w; ++x) {
                const bool hatched = (x + y) % 2 == 0;
                EXPECT_EQ(sheet.GetPixel(x, y), hatched ? Px(0xFF0000) : Px(opaqueSheet(w)(x, y)))
                    << x << "," << y;
                if (x < w) sharedSpots += hatched && (x + w + y) % 2 == 0;
            }
        EXPECT_EQ(sharedSpots, w % 2 == 0 ? w * 6 / 2 : 0);
    }
}

TEST_F(ToneDown, EvenSpriteOverBackgroundToneShowsOneCheckerboard) {
    // Toned alike, a sprite of even width drawn where x + y is even carries
    // the background's checkerboard straight through its own pixels.
    WritePicture("bg.bmp", 640, 480, PicturePixel);
    WritePicture("sheet.bmp", 8, 6, [](int x, int) { return x < 4 ? 0x00FF00u : 0u; });
    Run(u"<Image Load:bg.bmp:>");
    Run(u"<Splite Load:sheet.bmp:>");
    Run(u"<DownTone:0:0:255:>");
    Run(u"<SpliteDownTone:0:0:255:>");
    Run(u"<Image Draw:0:0:640:480:0:0:>");
    Run(u"<Splite Draw:10:20:4:6:>");
    for (int y = 18; y < 28; ++y)
        for (int x = 8; x < 16; ++x) {
            const bool inSprite = x >= 10 && x < 14 && y >= 20 && y < 26;
            const uint32_t want = (x + y) % 2 == 0 ? Px(0x0000FF)
                                  : inSprite       ? Px(0x00FF00)
                                                   : Px(PicturePixel(x, y));
            EXPECT_EQ(G().TextBuffer.GetPixel(x, y), want) << x << "," << y;
        }
}

}  // namespace
}  // namespace kobri
