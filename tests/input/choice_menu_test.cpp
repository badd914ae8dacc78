// The on-screen choice menu: where its rows stand, which row the mouse and
// the arrow keys highlight, what picks, and a close of the window while it
// waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Three entries that jump to labels setting Flag(1) to 1, 2 or 3.
constexpr const char* kMenu = "<SelectEX:3:北へ:10001:南へ:10002:東へ:10003:::::>";
constexpr const char* kTargets =
    "\n<END>\n//10001\n<SetFlag:1:1:>\n<END>\n//10002\n<SetFlag:1:2:>\n<END>\n"
    "//10003\n<SetFlag:1:3:>\n<END>\n";

// With the initial 14.25-point font a row is 14.25 + 2 + 3 = 19.25 pixels
// high, rounded to 19 for the hover: rows start at y = 20, 39.25, 58.5.
TEST(ChoiceMenu, WhatPicksWhichEntry) {
    struct Case {
        const char* inputs;
        double picked;  // 0: still waiting
    } cases[] = {
        {"move 300 45\nclick 300 45", 2},
        {"move 300 21\nclick 300 21", 1},
        // Only y matters.
        {"move 639 60\nclick 639 60", 3},
        {"move 0 38\nclick 0 38", 1},
        // On the top edge of the menu, below its last row, or without a
        // highlight a click does nothing; neither does Enter.
        {"move 300 20\nclick 300 20\nkey 13", 0},
        {"move 300 77\nclick 300 77", 0},
        {"click 300 45\nkey 13", 0},
        // The arrow keys: Down and Up from no highlight go to the first
        // entry, both stop at the ends, and Enter picks.
        {"key 13\nkey 40\nkey 13", 1},
        {"key 38\nkey 13", 1},
        {"key 40\nkey 40\nkey 40\nkey 40\nkey 13", 3},
        {"key 40\nkey 40\nkey 38\nkey 38\nkey 38\nkey 13", 1},
        // A press anywhere picks what the keys highlighted.
        {"key 40\nkey 40\nclick 600 400", 2},
        // A move away takes the highlight off again.
        {"key 40\nmove 300 300\nclick 300 300", 0},
    };
    for (const Case& c : cases) {
        testing::TestPlayer t;
        t.host.Queue(ParseScriptedEvents(c.inputs));
        const std::string end = t.RunScriptText(std::string(kMenu) + kTargets);
        EXPECT_EQ(end, c.picked ? "end" : "waiting") << c.inputs;
        EXPECT_EQ(t.player->flags.Flag[1], c.picked) << c.inputs;
        if (!c.picked) { EXPECT_NE(t.player->choice.ChoiceActive, 0) << c.inputs; }
    }
}

TEST(ChoiceMenu, RowsOverTheirShadowsOnTheDarkenedScreen) {
    testing::TestPlayer t;
    std::vector<PrintRecord> menuPrints;
    size_t printsBefore = 0;
    t.host.onSnap = [&](const std::string& name, PixelView) {
        if (name == "open") printsBefore = t.fonts.prints.size();
        if (name == "hover")
            menuPrints.assign(t.fonts.prints.begin() + printsBefore, t.fonts.prints.end());
    };
    t.host.Queue(ParseScriptedEvents("snap open\nmove 300 45\nsnap hover\nclick 300 45\n"));
    EXPECT_EQ(t.RunScriptText("<SetFontColor:255:255:0:>\n<SetFontShadowColor:0:0:128:>\n"
                              "<SetShadowOffset:2:3:>\n<ClearBuffer>\n<Image Update:0:>\n" +
                              std::string(kMenu) + kTargets),
              "end");
    EXPECT_EQ(t.player->flags.Flag[1], 2);

    // The hover redraws all three rows: shadow first, then the entry; the
    // highlighted one in the text colour, the others light grey.
    ASSERT_EQ(menuPrints.size(), 6u);
    const double tops[] = {20, 39.25, 58.5};
    const char16_t* texts[] = {u"北へ", u"南へ", u"東へ"};
    for (int i = 0; i < 3; ++i) {
        const PrintRecord& shadow = menuPrints[2 * i];
        const PrintRecord& entry = menuPrints[2 * i + 1];
        EXPECT_EQ(shadow.x, 22) << i;
        EXPECT_EQ(shadow.y, tops[i] + 3) << i;
        EXPECT_EQ(shadow.colorRef, 0x800000u) << i;
        EXPECT_EQ(entry.x, 20) << i;
        EXPECT_EQ(entry.y, tops[i]) << i;
        EXPECT_EQ(entry.colorRef, i == 1 ? 0x00FFFFu : 0xC0C0C0u) << i;
        EXPECT_EQ(entry.text, texts[i]) << i;
        EXPECT_EQ(entry.font.points, 14.25) << i;
    }
}

TEST(ChoiceMenu, TheDarkeningIsACheckerboardThatStaysAfterThePick) {
    testing::TestPlayer t;
    t.fonts.paint = false;
    std::vector<uint32_t> during;
    t.host.onSnap = [&](const std::string&, PixelView shown) {
        for (int y = 0; y < shown.height; ++y)
            during.insert(during.end(), shown.Row(y), shown.Row(y) + shown.width);
    };
    t.game.Write("white.bmp",
                 testing::Bmp24File(640, 480, std::vector<uint32_t>(640 * 480, 0xFFFFFF)));
    t.host.Queue(ParseScriptedEvents("snap menu\nkey 40\nkey 13\n"));
    EXPECT_EQ(t.RunScriptText("<Image Show:white.bmp:0:>\n" + std::string(kMenu) + kTargets),
              "end");
    ASSERT_EQ(during.size(), 640u * 480u);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            wrong += during[y * 640 + x] != ((x + y) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    EXPECT_EQ(wrong, 0);
    // The pick leaves the darkened screen until something redraws Fore.
    EXPECT_EQ(t.player->graphics.Fore.GetPixel(101, 300), 0xFFFFFFFFu);
    EXPECT_EQ(t.player->graphics.Fore.GetPixel(100, 300), 0xFF000000u);
}

TEST(ChoiceMenu, ACloseDuringTheMenuGoesToTheCloseTarget) {
    testing::TestPlayer t;
    // The close picks entry 2's slot with the close target in its place;
    // the menu at the close target then takes the reader's own pick.
    t.host.Queue(ParseScriptedEvents("close\nkey 40\nkey 40\nkey 40\nkey 13\n"));
    EXPECT_EQ(t.RunScriptText("<JumpAtClose:10009:>\n" + std::string(kMenu) +
                              "\n<SetFlag:2:1:>\n<END>\n//10009\n<SetFlag:3:1:>\n" + kMenu +
                              kTargets),
              "end");
    EXPECT_EQ(t.player->flags.Flag[2], 0);
    EXPECT_EQ(t.player->flags.Flag[3], 1);
    EXPECT_EQ(t.player->flags.Flag[1], 3);
    EXPECT_EQ(t.player->choice.ChoiceOverride, 0);
}

TEST(ChoiceMenu, CountsWithoutEntriesToShowAreScriptErrors) {
    for (const char* count : {"0", "7"}) {
        testing::TestPlayer t;
        t.host.Queue(ParseScriptedEvents("answer Ignore\n"));
        const std::string line = std::string("<SelectEX:") + count + ":a:1:b:2:c:3:d:4:e:5:>";
        EXPECT_EQ(t.RunScriptText(line + "\n<SetFlag:1:9:>\n<END>"), "end") << count;
        EXPECT_EQ(t.host.messages().size(), 1u) << count;
        EXPECT_EQ(t.player->choice.ChoiceActive, 0) << count;
        EXPECT_EQ(t.player->flags.Flag[1], 9) << count;
    }
    // Six entries: the sixth is empty.
    testing::TestPlayer six;
    six.host.Queue(ParseScriptedEvents("key 38\nkey 13\n"));
    EXPECT_EQ(six.RunScriptText("<SelectEX:6:a:10001:b:2:c:3:d:4:e:5:>" + std::string(kTargets)),
              "end");
    EXPECT_EQ(six.player->choice.ChoiceCount, 6);
    EXPECT_EQ(six.player->choice.ChoiceTexts[5], u"");
}

TEST(ChoiceMenu, SetSelectPosMovesTheRows) {
    testing::TestPlayer t;
    // Rows of 14.25 + 2 + 10 = 26.25 (26 for the hover) from y = 100.
    t.host.Queue(ParseScriptedEvents("move 0 127\nclick 0 127\n"));
    EXPECT_EQ(t.RunScriptText("<SetSelectPos:50:100:10:>\n" + std::string(kMenu) + kTargets),
              "end");
    EXPECT_EQ(t.player->flags.Flag[1], 2);
    EXPECT_EQ(t.player->choice.SelectX, 50);
}

// A menu placed by the script so far up that a move inside the window
// overflows the row it hovers: the error is raised inside the move's
// handler, reaches the error dialog, and after Ignore the menu still takes
// keys. Nothing escapes into the host's event loop.
TEST(ChoiceMenu, AnOverflowWhileHoveringReachesTheErrorDialog) {
    testing::TestPlayer t;
    t.host.Queue(ParseScriptedEvents("move 0 300\nanswer Ignore\nkey 40\nkey 13\n"));
    EXPECT_EQ(t.RunScriptText("<SetSelectPos:20:-2147483548:3:>\n" + std::string(kMenu) +
                              kTargets),
              "end");
    ASSERT_EQ(t.host.messages().size(), 1u);
    EXPECT_EQ(t.host.messages()[0].text, u"エラーが発生しました。\r\nオーバーフローしました。");
    EXPECT_EQ(t.player->flags.Flag[1], 1);
}

}  // namespace
}  // namespace kobri
