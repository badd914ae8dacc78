// <Select and <SetStrings: what the dialogs are asked to show (entries,
// texts, the darkened part of the screen behind them) and what their
// answers do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Every pixel of the screen different, so that a backdrop shows where on
// the screen it was taken from.
uint32_t Coded(int x, int y) {
    return static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y);
}

void ShowCodedScreen(testing::TestPlayer& t) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(Coded(x, y));
    t.game.Write("coded.bmp", testing::Bmp24File(640, 480, pixels));
}

// The backdrop is the screen from (left, top) on, every pixel with an even
// x + y black.
int BackdropFaults(const DialogRecord& d, int left, int top) {
    int faults = 0;
    for (int y = 0; y < d.backdropHeight; ++y)
        for (int x = 0; x < d.backdropWidth; ++x) {
            const uint32_t want =
                (x + y) % 2 == 0 ? 0xFF000000u : 0xFF000000u | Coded(left + x, top + y);
            faults += d.backdrop[y * d.backdropWidth + x] != want;
        }
    return faults;
}

constexpr const char* kTargets =
    "\n<END>\n//10001\n<SetFlag:1:1:>\n<END>\n//10002\n<SetFlag:1:2:>\n<END>\n"
    "//10003\n<SetFlag:1:3:>\n<END>\n";

TEST(ListDialog, ShowsTheEntriesOverTheDarkenedScreenAndJumpsToThePick) {
    testing::TestPlayer t;
    ShowCodedScreen(t);
    t.player->input.SkipMode = 1;  // a skip in progress ends with the pick
    t.host.Queue(ParseScriptedEvents("choose 2\n"));
    EXPECT_EQ(t.RunScriptText("<Image Show:coded.bmp:0:>\n"
                              "<Select:3:北へ:10001:南へ:10002:東へ:10003:::::>" +
                              std::string(kTargets)),
              "end");
    EXPECT_EQ(t.player->flags.Flag[1], 2);
    EXPECT_EQ(t.player->choice.ListChoiceResult, 1);
    EXPECT_EQ(t.player->input.SkipMode, 0);
    ASSERT_EQ(t.host.dialogs().size(), 1u);
    const DialogRecord& d = t.host.dialogs()[0];
    EXPECT_EQ(d.entries, (std::vector<std::u16string>{u"北へ", u"南へ", u"東へ"}));
    // The dialog is centred on a window with a 19-pixel title bar and
    // 1-pixel borders: (640 - 264) / 2 = 188, 240 - 56 - 10 = 174.
    ASSERT_EQ(d.backdropWidth, 264);
    ASSERT_EQ(d.backdropHeight, 113);
    EXPECT_EQ(BackdropFaults(d, 188, 174), 0);
}

TEST(ListDialog, CountsAndTheSixthEntry) {
    testing::TestPlayer six;
    six.host.Queue(ParseScriptedEvents("choose 1\n"));
    EXPECT_EQ(six.RunScriptText("<Select:6:a:10003:b:2:c:3:d:4:e:5:>" + std::string(kTargets)),
              "end");
    ASSERT_EQ(six.host.dialogs().size(), 1u);
    EXPECT_EQ(six.host.dialogs()[0].entries.size(), 6u);
    EXPECT_EQ(six.host.dialogs()[0].entries[5], u"");
    EXPECT_EQ(six.player->flags.Flag[1], 3);

    // Without entries the dialog could never be confirmed; past six there
    // are none to show: both are script errors, and no dialog opens.
    for (const char* count : {"0", "7"}) {
        testing::TestPlayer t;
        t.host.Queue(ParseScriptedEvents("answer Ignore\n"));
        EXPECT_EQ(t.RunScriptText(std::string("<Select:") + count +
                                  ":a:1:b:2:c:3:d:4:e:5:>\n<SetFlag:1:9:>\n<END>"),
                  "end")
            << count;
        EXPECT_EQ(t.host.messages().size(), 1u) << count;
        EXPECT_TRUE(t.host.dialogs().empty()) << count;
        EXPECT_EQ(t.player->flags.Flag[1], 9) << count;
    }
}

TEST(TextEntry, StoresTheAnswerWithItsFirstColonTurnedIntoACaret) {
    testing::TestPlayer t;
    ShowCodedScreen(t);
    t.player->input.SkipMode = 1;
    t.host.Queue(ParseScriptedEvents("enter a:b:c\nenter 花子\n"));
    EXPECT_EQ(t.RunScriptText("<Image Show:coded.bmp:0:>\n"
                              "<SetStrings:3:名前:名前を入力してください:>\n"
                              "<SetStringsWithDefault:4:Name^1:Your name?:%StrFlag03%:>\n<END>"),
              "end");
    EXPECT_EQ(t.player->flags.StrFlag[3], u"a^b:c");
    EXPECT_EQ(t.player->flags.StrFlag[4], u"花子");
    EXPECT_EQ(t.player->choice.EntryText, u"花子");
    EXPECT_EQ(t.player->input.SkipMode, 0);
    ASSERT_EQ(t.host.dialogs().size(), 2u);
    const DialogRecord& first = t.host.dialogs()[0];
    EXPECT_EQ(first.title, u"名前");
    EXPECT_EQ(first.prompt, u"名前を入力してください");
    EXPECT_EQ(first.defaultText, u"");
    // 320 - 409 / 2 = 116, 240 - 97 / 2 - (19 + 2) / 2 = 182.
    ASSERT_EQ(first.backdropWidth, 409);
    ASSERT_EQ(first.backdropHeight, 97);
    EXPECT_EQ(BackdropFaults(first, 116, 182), 0);
    // Arguments arrive with variables replaced and "^" turned back into ":".
    EXPECT_EQ(t.host.dialogs()[1].title, u"Name:1");
    EXPECT_EQ(t.host.dialogs()[1].defaultText, u"a:b:c");
}

TEST(TextEntry, ABadFlagIndexFailsOnlyAfterTheDialog) {
    testing::TestPlayer t;
    t.host.Queue(ParseScriptedEvents("enter x\nanswer Ignore\n"));
    EXPECT_EQ(t.RunScriptText("<SetStrings:100:t:p:>\n<SetFlag:1:9:>\n<END>"), "end");
    EXPECT_EQ(t.host.dialogs().size(), 1u);
    EXPECT_EQ(t.host.messages().size(), 1u);
    EXPECT_EQ(t.player->choice.EntryText, u"x");
    EXPECT_EQ(t.player->flags.Flag[1], 9);
}

TEST(TextEntry, TheBackdropFollowsTheWindowFrame) {
    // Without a frame (the window fills the display) nothing is subtracted.
    testing::TestPlayer t;
    ShowCodedScreen(t);
    t.host.metrics = WindowMetrics{0, 0};
    t.host.Queue(ParseScriptedEvents("enter x\nchoose 1\n"));
    EXPECT_EQ(t.RunScriptText("<Image Show:coded.bmp:0:>\n<SetStrings:1:t:p:>\n"
                              "<Select:1:a:2:::::::::>\n<END>"),
              "end");
    ASSERT_EQ(t.host.dialogs().size(), 2u);
    EXPECT_EQ(BackdropFaults(t.host.dialogs()[0], 116, 192), 0);
    EXPECT_EQ(BackdropFaults(t.host.dialogs()[1], 188, 184), 0);
}

}  // namespace
}  // namespace kobri
