// Typewriter output and the frame pacing it uses.
#include <gtest/gtest.h>

#include "player/text/frame_wait.h"
#include "text_test_support.h"

namespace kobri::texttest {
namespace {

class Typewriter : public TextTest {
  protected:
    // Presents counted from the start of the line whose text is given.
    int presentsFrom = -1;
    void CountPresentsFrom(const std::u16string& line) {
        tp.host.onLine = [this, line](int, const std::u16string& l) {
            if (l == line) presentsFrom = tp.host.presentCount();
        };
    }
    int PresentsSince() const { return tp.host.presentCount() - presentsFrom; }
};

TEST_F(Typewriter, PacesEachCharacterAtOneFrame) {
    CountPresentsFrom(u"abcd");
    EXPECT_EQ(Run("<StepText:1:>\nabcd"), "waiting");
    EXPECT_EQ(Joined(Characters()), u"abcd");
    // 50 ms scaled by 640/648 x 480/488 is 48.57, rounded to 49.
    EXPECT_EQ(tp.host.now(), 4 * 49);
    // One present per character, one for the finished line, one for the mark.
    EXPECT_EQ(PresentsSince(), 4 + 1 + 1);
}

TEST_F(Typewriter, KeyDuringTypingShowsTheRestAtOnce) {
    CountPresentsFrom(u"abcdefgh");
    ScriptedEvent key;
    key.kind = ScriptedEvent::Kind::Key;
    key.virtualKey = 13;
    key.at = 100;
    tp.host.Queue(key);
    // The key arrives in the yield after the third character (at 147 ms).
    EXPECT_EQ(Run("<StepText:1:>\nabcdefgh"), "waiting");
    EXPECT_EQ(Joined(Characters()), u"abcdefgh");
    EXPECT_EQ(tp.host.now(), 3 * 49);
    EXPECT_EQ(PresentsSince(), 3 + 1 + 1);
    // That key does not also end the page wait: it is still waiting.
    EXPECT_EQ(player().input.KeyFlag, 0);
}

TEST_F(Typewriter, NoPacingWhereNotAsked) {
    struct Case {
        const char* script;
        int16_t skipMode;
        const char* result;
    } cases[] = {
        {"<StepText:1:>\n<PutText:abcd:>", 0, "end"},  // <PutText never types
        {"<StepText:2:>\nabcd", 0, "waiting"},         // only 1 switches it on
        {"<StepText:1:>\n<StepText:0:>\nabcd", 0, "waiting"},
        {"<StepText:1:>\nabcd", 1, "end"},  // SkipMode: no pacing and no wait
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        fresh.player->input.SkipMode = c.skipMode;
        EXPECT_EQ(RunWithEnd(fresh, c.script), c.result) << c.script;
        EXPECT_EQ(fresh.host.now(), 0) << c.script;
    }
}

TEST_F(Typewriter, FrameWaitSleepsTheScaledRestThenYields) {
    GraphicsState& g = player().graphics;
    g.ScreenWidth = 648;
    g.ScreenHeight = 488;
    struct Case {
        int64_t elapsed;
        int frameMs;
        int64_t slept;
    } cases[] = {
        {0, 50, 49}, {10, 50, 39}, {49, 50, 1}, {50, 50, 0}, {80, 50, 0}, {0, 25, 24}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        const uint32_t start = tp.host.TickCount();
        tp.host.AdvanceClock(c.elapsed);
        const int yields = tp.host.yieldCount();
        FrameWait(player(), start, c.frameMs);
        EXPECT_EQ(tp.host.now() - start, c.elapsed + c.slept) << c.elapsed << "/" << c.frameMs;
        EXPECT_EQ(tp.host.yieldCount(), yields + 1);
    }
    // On the window's own screen size the rest is not shortened.
    g.ScreenWidth = 640;
    g.ScreenHeight = 480;
    const uint32_t start = tp.host.TickCount();
    FrameWait(player(), start, 50);
    EXPECT_EQ(tp.host.now() - start, 50);
}

TEST_F(Typewriter, FrameWaitAcrossTheTickCounterWrap) {
    GraphicsState& g = player().graphics;
    g.ScreenWidth = 640;
    g.ScreenHeight = 480;
    tp.host.AdvanceClock(6);
    // The frame started 22 ms ago, before the counter wrapped to 0.
    const uint32_t start = static_cast<uint32_t>(6 - 22);
    FrameWait(player(), start, 50);
    EXPECT_EQ(tp.host.now(), 6 + 28);
}

}  // namespace
}  // namespace kobri::texttest
