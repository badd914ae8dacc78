// The full-screen switch: Alt+Enter there and back, a display that cannot
// do it, a switch in the middle of a transition, and the end of the program.
#include "player/graphics/full_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_player.h"

namespace kobri {
namespace {

// One snapshot per snap event: the player's FullScreenMode, the host's client size, the logical
// screen size and whether the host reports full screen.
struct Seen {
    int16_t mode;
    int clientWidth, clientHeight;
    double screenWidth, screenHeight;
    bool hostFullScreen;
};

// The first Alt+Enter enters full screen as mode -1, with a 640 x 480 client and a logical screen
// 8 larger each way (648 x 488). The second returns to mode 0 and the 800 x 600 window the script
// set, with a screen 808 wide.
TEST(FullScreen, AltEnterTwicePutsTheWindowBack) {
    testing::TestPlayer t;
    std::vector<Seen> seen;
    // Called for each snap event, so the entries follow the two switches in order.
    t.host.onSnap = [&](const std::string&, PixelView) {
        const GraphicsState& g = t.player->graphics;
        seen.push_back({g.FullScreenMode, t.host.clientWidth(), t.host.clientHeight(),
                        g.ScreenWidth, g.ScreenHeight, t.host.fullScreen()});
    };
    // Alt+Enter is no key press: the wait goes on until the last key.
    t.host.Queue(ParseScriptedEvents("key 13 alt\nsnap on\nkey 13 alt\nsnap off\nkey 65\n"));
    EXPECT_EQ(t.RunScriptText("<ChangeWindowSize:800:600:>\n<Image Update:0:>\n<Wait Keys>\n<END>"),
              "end");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].mode, -1);
    EXPECT_EQ(seen[0].clientWidth, 640);
    EXPECT_EQ(seen[0].clientHeight, 480);
    EXPECT_EQ(seen[0].screenWidth, 648);
    EXPECT_EQ(seen[0].screenHeight, 488);
    EXPECT_TRUE(seen[0].hostFullScreen);
    EXPECT_EQ(seen[1].mode, 0);
    EXPECT_EQ(seen[1].clientWidth, 800);
    EXPECT_EQ(seen[1].clientHeight, 600);
    EXPECT_EQ(seen[1].screenWidth, 808);
    EXPECT_FALSE(seen[1].hostFullScreen);
    // Nothing is left in the queue: key 65 ended the wait after both switches.
    EXPECT_EQ(t.host.pendingEvents(), 0u);
}

TEST(FullScreen, ADisplayThatCannotSaysSoAndKeepsTheWindow) {
    testing::TestPlayer t;
    t.host.fullScreenAvailable = false;
    t.host.Queue(ParseScriptedEvents("key 13 alt\nanswer OK\nkey 65\n"));
    EXPECT_EQ(t.RunScriptText("<ChangeWindowSize:800:600:>\n<Wait Keys>\n<END>"), "end");
    ASSERT_EQ(t.host.messages().size(), 1u);
    EXPECT_EQ(t.host.messages()[0].text, u"解像度の変更に失敗しました。");
    EXPECT_EQ(t.host.messages()[0].title, u"KOBRI Kernel");
    EXPECT_EQ(t.player->graphics.FullScreenMode, 0);
    EXPECT_EQ(t.host.clientWidth(), 800);
    EXPECT_EQ(t.host.clientHeight(), 600);
    EXPECT_EQ(t.player->graphics.Fore.width(), 800);
}

TEST(FullScreen, SwitchesInsideATransitionWhichStillFinishes) {
    testing::TestPlayer t;
    // Transition 1 runs nine frames of about 50 ms; the switch comes in the
    // yield of its third frame.
    t.host.Queue(ParseScriptedEvents("@120 key 13 alt\n"));
    // Both start at the opposite of what is expected, so the test fails if the hook never sees
    // index 2.
    int16_t modeAfter = 0;
    double busyAfter = 1;
    t.host.onLine = [&](int index, const std::u16string&) {
        // Index 2 is reached only after the transition line returns, so it shows the mode and
        // EffectBusy the transition left.
        if (index != 2) return;
        modeAfter = t.player->graphics.FullScreenMode;
        busyAfter = t.player->input.EffectBusy;
    };
    EXPECT_EQ(t.RunScriptText("<PutText:x:>\n<Image Update:1:>\n<END>"), "end");
    // Nine frames of about 50 ms take some 450 ms, so more than 400 ms means the transition kept
    // running after the switch at 120.
    EXPECT_GT(t.host.now(), 400);
    EXPECT_EQ(modeAfter, -1);
    EXPECT_EQ(busyAfter, 0);
}

TEST(FullScreen, TheEndOfTheProgramLeavesIt) {
    testing::TestPlayer t;
    t.host.Queue(ParseScriptedEvents("key 13 alt\nkey 65\n"));
    EXPECT_EQ(t.RunScriptText("<ChangeWindowSize:700:500:>\n<Wait Keys>\n<END>"), "end");
    EXPECT_FALSE(t.host.fullScreen());
    EXPECT_EQ(t.player->graphics.FullScreenMode, 0);
    EXPECT_EQ(t.host.clientWidth(), 700);
    EXPECT_EQ(t.host.clientHeight(), 500);
}

}  // namespace
}  // namespace kobri
