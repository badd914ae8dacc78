#include "player/graphics/sprite_commands.h"

#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Px;
using testing::SamePixels;

constexpr uint32_t kBackground = 0x335577;
constexpr uint32_t kWhite = 0xFFFFFF;

// A 3 x 2 sprite: picture half left, mask half right.
//   (0,0) transparent: picture black, mask white
//   (1,0) opaque red
//   (2,0) partial mask F0F0F0 with picture 0A0A0A: the two mix bitwise
//   (0,1) opaque black: a black pixel of the sprite itself
//   (1,1) a non-black picture over a white mask lightens the background
//   (2,1) opaque blue
constexpr uint32_t kSheet[2][6] = {
    {0x000000, 0xFF0000, 0x0A0A0A, kWhite, 0x000000, 0xF0F0F0},
    {0x000000, 0x404040, 0x0000FF, 0x000000, kWhite, 0x000000},
};

class SpriteCommands : public testing::GraphicsTest {
  protected:
    void SetUp() override {
        WritePicture("chara.bmp", 6, 2, [](int x, int y) { return kSheet[y][x]; });
        // A second sheet, all opaque green, for the replay tests.
        WritePicture("green.bmp", 6, 2, [](int x, int) { return x < 3 ? 0x00FF00u : 0u; });
        WritePicture("bg.bmp", 640, 480, [](int, int) { return kBackground; });
        Run(u"<Image Load:bg.bmp:>");
        Run(u"<Image Draw:0:0:640:480:0:0:>");
        Run(u"<Splite Load:chara.bmp:>");
    }
    uint32_t At(int x, int y) { return G().TextBuffer.GetPixel(x, y); }
};

TEST_F(SpriteCommands, MaskThenPictureOverTheBackground) {
    Run(u"<Splite Draw:10:20:3:2:>");
    EXPECT_EQ(At(10, 20), Px(kBackground));
    EXPECT_EQ(At(11, 20), Px(0xFF0000));
    EXPECT_EQ(At(12, 20), Px((kBackground & 0xF0F0F0) | 0x0A0A0A));
    EXPECT_EQ(At(10, 21), Px(0x000000));
    EXPECT_EQ(At(11, 21), Px(kBackground | 0x404040));
    EXPECT_EQ(At(12, 21), Px(0x0000FF));
    // Around the sprite nothing changes.
    for (auto [x, y] : {std::pair{9, 20}, {13, 20}, {10, 19}, {10, 22}})
        EXPECT_EQ(At(x, y), Px(kBackground));
    EXPECT_EQ(G().SpliteBuffer.width(), 6);
}

TEST_F(SpriteCommands, RecordKeepsTheScriptNumbersAndOverflowFailsAfterIt) {
    Run(u"<Splite Draw:10.5:21.5:3:2:>");
    EXPECT_EQ(G().spliteDrawRecord.DestLeft, 10.5);
    EXPECT_EQ(G().spliteDrawRecord.DestTop, 21.5);
    EXPECT_EQ(At(11, 22), Px(0xFF0000));  // drawn at (10, 22)

    const Surface before = G().TextBuffer;
    tp.host.QueueAnswer(MessageAnswer::Ignore);
    Run(u"<Splite Draw:40000:0:3:2:>");
    EXPECT_EQ(tp.host.messages().size(), 1u);
    EXPECT_EQ(G().spliteDrawRecord.DestLeft, 40000);
    EXPECT_TRUE(SamePixels(G().TextBuffer, before));
}

TEST_F(SpriteCommands, PageTurnRedrawsOnlyTheLastSpriteFromTheCurrentSheet) {
    Run(u"<Splite Draw:10:20:3:2:>");
    Run(u"<Splite Draw:100:200:3:2:>");
    EXPECT_EQ(At(11, 20), Px(0xFF0000));
    EXPECT_EQ(At(101, 200), Px(0xFF0000));

    Run(u"<PTO>");
    EXPECT_EQ(At(11, 20), Px(kBackground));
    EXPECT_EQ(At(101, 200), Px(0xFF0000));

    // Another sheet: the next page turn draws it at the recorded place.
    Run(u"<Splite Load:green.bmp:>");
    Run(u"<PTO>");
    EXPECT_EQ(At(100, 200), Px(0x00FF00));
    EXPECT_EQ(At(102, 201), Px(0x00FF00));
    EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));
}

TEST_F(SpriteCommands, ClearingTheRecordLeavesTheDrawnSpriteUntilThePageTurn) {
    Run(u"<Splite Draw:10:20:3:2:>");
    Run(u"<ClearSpliteBuffer>");
    EXPECT_EQ(G().spliteDrawRecord.DestLeft, 0);
    EXPECT_EQ(G().spliteDrawRecord.Width, 0);
    EXPECT_EQ(At(11, 20), Px(0xFF0000));
    EXPECT_EQ(G().SpliteBuffer.width(), 6);

    Run(u"<PTO>");
    EXPECT_EQ(At(11, 20), Px(kBackground));
    EXPECT_EQ(At(0, 0), Px(kBackground));
}

TEST_F(SpriteCommands, UnreadableSheetKeepsTheEarlierOne) {
    tp.game.Write("bad.bmp", "GIF89a truncated");
    const Surface sheet = G().SpliteBuffer;
    tp.host.QueueAnswer(MessageAnswer::Ignore);
    Run(u"<Splite Load:bad.bmp:>");
    EXPECT_EQ(tp.host.messages().size(), 1u);
    EXPECT_TRUE(SamePixels(G().SpliteBuffer, sheet));
}

}  // namespace
}  // namespace kobri
