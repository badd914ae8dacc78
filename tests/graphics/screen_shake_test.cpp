#include "player/graphics/screen_shake.h"

#include <gtest/gtest.h>

#include "graphics/frame_recorder.h"
#include "graphics/graphics_fixture.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Coded;
using testing::FrameRecorder;
using testing::Px;
using testing::SamePixels;

uint32_t ScreenPixel(int x, int y) {
    return Px(Coded(x, y) | 0x800000);
}

class ScreenShake : public testing::GraphicsTest {
  protected:
    ScreenShake() {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) G().Fore.SetPixel(x, y, ScreenPixel(x, y));
        screen = G().Fore;
    }
    // The first two frames (amplitude 25: one way, then the other).
    void RunAndKeepFirstFrames(const std::u16string& line) {
        FrameRecorder rec(tp.host, P());
        rec.afterFrame = [&] {
            if (rec.frames.size() <= 2) firstFrames.push_back(G().Fore);
        };
        Run(line);
        frames = rec.frames.size();
        elapsed = rec.Elapsed();
        yields = rec.Yields();
        for (const auto& f : rec.frames) EXPECT_EQ(f.effectBusy, 1);
    }
    Surface screen;
    std::vector<Surface> firstFrames;
    size_t frames = 0;
    int64_t elapsed = 0;
    int yields = 0;
};

TEST_F(ScreenShake, SidewaysShakeWrapsTheSavedScreenAndEndsAsItWas) {
    RunAndKeepFirstFrames(u"<DispEffect:0:0:>");

    // 26 steps of two frames; each step sleeps 3 ms, then FrameWait sleeps
    // what is left of 45 ms, scaled: 42 x 640/648 x 480/488 -> 41.
    EXPECT_EQ(frames, 52u);
    EXPECT_EQ(elapsed, 26 * 44);
    EXPECT_EQ(yields, 26 * 3);
    EXPECT_TRUE(SamePixels(G().Fore, screen));
    EXPECT_TRUE(SamePixels(G().LastDispImage[0], screen));
    EXPECT_EQ(P().input.EffectBusy, 0);

    ASSERT_EQ(firstFrames.size(), 2u);
    const Surface& right = firstFrames[0];
    const Surface& left = firstFrames[1];
    for (int y : {0, 240, 479}) {
        // Moved 25 right; the logical screen is 648 wide, so the strip that
        // wraps round starts at 623 and only 17 of its columns exist.
        EXPECT_EQ(right.GetPixel(25, y), ScreenPixel(0, y));
        EXPECT_EQ(right.GetPixel(639, y), ScreenPixel(614, y));
        EXPECT_EQ(right.GetPixel(0, y), ScreenPixel(623, y));
        EXPECT_EQ(right.GetPixel(16, y), ScreenPixel(639, y));
        EXPECT_EQ(right.GetPixel(20, y), ScreenPixel(20, y));  // not reached: kept
        // Moved 25 left; the strip lands at 623.
        EXPECT_EQ(left.GetPixel(0, y), ScreenPixel(25, y));
        EXPECT_EQ(left.GetPixel(614, y), ScreenPixel(639, y));
        EXPECT_EQ(left.GetPixel(623, y), ScreenPixel(0, y));
        EXPECT_EQ(left.GetPixel(639, y), ScreenPixel(16, y));
        EXPECT_EQ(left.GetPixel(618, y), right.GetPixel(618, y));  // not reached: kept
    }
}

TEST_F(ScreenShake, AnyOtherDirectionShakesUpAndDown) {
    RunAndKeepFirstFrames(u"<DispEffect:0:5:>");
    EXPECT_EQ(frames, 52u);
    EXPECT_EQ(elapsed, 26 * 44);
    EXPECT_TRUE(SamePixels(G().Fore, screen));
    ASSERT_EQ(firstFrames.size(), 2u);
    for (int x : {0, 320, 639}) {
        EXPECT_EQ(firstFrames[0].GetPixel(x, 25), ScreenPixel(x, 0));
        EXPECT_EQ(firstFrames[0].GetPixel(x, 0), ScreenPixel(x, 463));
        EXPECT_EQ(firstFrames[1].GetPixel(x, 0), ScreenPixel(x, 25));
        EXPECT_EQ(firstFrames[1].GetPixel(x, 463), ScreenPixel(x, 0));
    }
}

TEST_F(ScreenShake, OtherEffectNumbersOnlySaveTheScreen) {
    // LastDispImage(0) starts in the window-background colour.
    ASSERT_FALSE(SamePixels(G().LastDispImage[0], screen));
    RunAndKeepFirstFrames(u"<DispEffect:1:0:>");
    EXPECT_EQ(frames, 0u);
    EXPECT_EQ(elapsed, 0);
    EXPECT_TRUE(SamePixels(G().LastDispImage[0], screen));
    EXPECT_EQ(P().input.EffectBusy, 0);
}

TEST_F(ScreenShake, DrawsFromTheCopyNotFromTheScreen) {
    // Whatever lands on Fore during the shake, the steps draw the saved
    // copy, and the last one puts it back whole.
    FrameRecorder rec(tp.host, P());
    rec.afterFrame = [&] {
        if (rec.frames.size() < 52) G().Fore.Fill(Px(0x00FF00));
    };
    Run(u"<DispEffect:0:0:>");
    rec.afterFrame = nullptr;
    EXPECT_TRUE(SamePixels(G().Fore, screen));
}

}  // namespace
}  // namespace kobri
