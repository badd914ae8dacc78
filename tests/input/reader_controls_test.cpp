// The reader's controls played through scripts: the pause view, the
// look-back, finishing typewriter text, and the execution loop holding
// while either view is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri {
namespace {

constexpr uint32_t kSky = 0xFF336699;

std::vector<uint32_t> Pixels(PixelView v) {
    std::vector<uint32_t> out;
    for (int y = 0; y < v.height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.width);
    return out;
}

// A player with a one-colour background on screen and white text; every
// "snap" input keeps what the window shows and the pause flags.
struct Reader {
    testing::TestPlayer t;
    std::vector<std::vector<uint32_t>> snaps;
    std::vector<std::string> states;

    Reader() {
        t.game.Write("sky.bmp",
                     testing::Bmp24File(640, 480, std::vector<uint32_t>(640 * 480, kSky)));
        t.host.onSnap = [this](const std::string&, PixelView shown) {
            snaps.push_back(Pixels(shown));
            const InputState& in = t.player->input;
            states.push_back("PE=" + std::to_string(int(in.PauseByEscape)) +
                             " PC=" + std::to_string(int(in.PauseByCtrl)));
        };
    }
    std::string Run(const std::string& inputs, const std::string& body) {
        t.host.Queue(ParseScriptedEvents(inputs));
        return t.RunScriptText(
            "<SetFontColor:255:255:255:>\n<Image Load:sky.bmp:>\n<Image Draw:0:0:640:480:0:0:>\n"
            "<Image Update:0:>\n" +
            body);
    }
};

bool AllOneColour(const std::vector<uint32_t>& pixels, uint32_t colour) {
    for (uint32_t p : pixels)
        if (p != colour) return false;
    return !pixels.empty();
}

TEST(ReaderControls, PauseShowsTheBarePictureAndResumingDoesNotEndThePageWait) {
    for (const char* resume : {"key 27", "key 65", "key 16", "click 5 300", "rclick 5 300"}) {
        Reader r;
        const std::string inputs = std::string("snap a\nkey 27\nsnap b\n") + resume +
                                   "\nsnap c\nkey 13\n";
        EXPECT_EQ(r.Run(inputs, "Hello\n<SetFlag:1:5:>\n<END>"), "end") << resume;
        ASSERT_EQ(r.snaps.size(), 3u) << resume;
        // The screen at the page wait has text and its mark; the pause shows
        // the picture as loaded, then the same screen comes back.
        EXPECT_FALSE(AllOneColour(r.snaps[0], kSky)) << resume;
        EXPECT_TRUE(AllOneColour(r.snaps[1], kSky)) << resume;
        EXPECT_EQ(r.snaps[2], r.snaps[0]) << resume;
        EXPECT_EQ(r.states, (std::vector<std::string>{"PE=0 PC=0", "PE=1 PC=0", "PE=0 PC=0"}))
            << resume;
        // The wait went on after the resume: the last key ended it.
        EXPECT_EQ(r.t.host.pendingEvents(), 0u) << resume;
        EXPECT_EQ(r.t.player->flags.Flag[1], 5) << resume;
    }
}

TEST(ReaderControls, TheLoopStartsNoLineWhilePausedOrLookingBack) {
    // The input comes in the yield after <Hold, between two lines.
    for (const char* view : {"@5 key 27", "@5 keydown 17", "@5 rclick 1 1"}) {
        Reader r;
        EXPECT_EQ(r.Run(view, "<SetFlag:1:1:>\n<Hold:10:>\n<SetFlag:2:2:>\n<END>"), "waiting")
            << view;
        EXPECT_EQ(r.t.player->flags.Flag[1], 1) << view;
        EXPECT_EQ(r.t.player->flags.Flag[2], 0) << view;
    }
    // The key up that ends the look-back lets it go on.
    Reader r;
    EXPECT_EQ(r.Run("@5 keydown 17\nkeyup 17\n", "<SetFlag:1:1:>\n<Hold:10:>\n<SetFlag:2:2:>\n<END>"),
              "end");
    EXPECT_EQ(r.t.player->flags.Flag[2], 2);
}

TEST(ReaderControls, CtrlShowsTheLastPageUntilAnyKeyIsReleased) {
    Reader r;
    // Page one is turned (kept for the look-back), page two waits.
    const std::string inputs = "key 13\nsnap two\nkeydown 17\nsnap back\nkeyup 65\nsnap again\n"
                               "key 13\n";
    EXPECT_EQ(r.Run(inputs, "<AutoPTO:1:>\nPage one\nPage two\n<END>"), "end");
    ASSERT_EQ(r.snaps.size(), 3u);
    EXPECT_EQ(r.states, (std::vector<std::string>{"PE=0 PC=0", "PE=0 PC=1", "PE=0 PC=0"}));
    EXPECT_NE(r.snaps[1], r.snaps[0]);
    EXPECT_FALSE(AllOneColour(r.snaps[1], kSky));  // page one's text
    EXPECT_EQ(r.snaps[2], r.snaps[0]);
    // Ctrl was no key press for the page wait: the last key ended it.
    EXPECT_EQ(r.t.host.pendingEvents(), 0u);
}

// The reader double-clicks to see a typed line at once: the first press
// finishes the line, and the second must not also pass the page wait that
// follows, which would run the next lines unread.
TEST(ReaderControls, ADoubleClickThatFinishesATypedLineStopsAtItsPageWait) {
    Reader r;
    EXPECT_EQ(
        r.Run("@60 dblclick 5 5\n", "<StepText:1:>\nABCDEFGHIJKLMNOPQRST\n<Save:after:>\n<END>"),
        "waiting");
    EXPECT_EQ(r.t.outcome.wait, WaitReason::PageWait);
    EXPECT_LT(r.t.host.now(), 200);
    EXPECT_EQ(r.t.host.pendingEvents(), 0u);
    EXPECT_TRUE(testing::Slurp(r.t.windows.path() + "/after.dat").empty());
}

// A typewriter line of 20 characters takes 20 frames unless an input
// finishes it; the page wait after it is not ended by that input.
TEST(ReaderControls, WhichInputsFinishTypewriterText) {
    struct Case {
        const char* setup;
        const char* input;
        bool finishes;
        double keyCode;
    } cases[] = {
        {"", "@60 key 27", true, 27},
        {"", "@60 key 65", true, 65},
        {"", "@60 keydown 17", false, 17},
        {"", "@60 click 5 5", true, 0},
        {"", "@60 mclick 5 5", true, 0},
        {"", "@60 dblclick 5 5", true, 0},
        {"", "@60 rclick 5 5", true, 0},
        {"<DisabledRightClick:1:>\n", "@60 rclick 5 5", false, 0},
    };
    for (const Case& c : cases) {
        Reader r;
        EXPECT_EQ(r.Run(c.input, std::string(c.setup) + "<StepText:1:>\nABCDEFGHIJKLMNOPQRST\n<END>"),
                  "waiting")
            << c.input;
        const int64_t typed = r.t.host.now();
        if (c.finishes)
            EXPECT_LT(typed, 200) << c.input;
        else
            EXPECT_GT(typed, 19 * 45) << c.input;
        EXPECT_EQ(r.t.player->input.KeyCode, c.keyCode) << c.input;
        // Nothing paused: typing and the page wait leave no pause behind.
        EXPECT_EQ(r.t.player->input.PauseByEscape, 0) << c.input;
        EXPECT_EQ(r.t.player->input.PauseByCtrl, 0) << c.input;
    }
}

TEST(ReaderControls, SkipModeRunsThroughWaitsUntilAKeyIsReleased) {
    Reader r;
    // Shift ends the first page wait (it is a key press) and skips the
    // other waits of the script; nothing is left to wait for.
    EXPECT_EQ(r.Run("keydown 16\n",
                    "<EnableMessageSkip:1:>\nOne\n<Wait Keys>\n<Wait Mouse>\n<Wait KeyIn>\nTwo\n"
                    "<END>"),
              "end");
    EXPECT_EQ(r.t.player->input.SkipMode, 1);

    Reader off;
    EXPECT_EQ(off.Run("keydown 16\n", "<EnableMessageSkip:0:>\nOne\nTwo\n<END>"), "waiting");
    EXPECT_EQ(off.t.player->input.KeyCode, 16);
}

}  // namespace
}  // namespace kobri
