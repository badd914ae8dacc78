// The page-full wait inside a text, the page wait after a plain text line,
// and the page turn.
#include <gtest/gtest.h>

#include "player/engine/player.h"
#include "text_test_support.h"

namespace kobri::texttest {
namespace {

class Pages : public TextTest {};

// A 100 x 100 area holds three lines of ten characters; the page is full
// from y = 100 - 2 x 14.25 = 71.5 on, which the fourth line reaches.
constexpr const char* kSmallArea = "<SetTextArea:0:0:100:100:>\n<SetShadowOffset:2:3:>\n";
constexpr const char* kFourLines = "<PutText:0123456789abcdefghijABCDEFGHIJxyz:>";

TEST_F(Pages, FullPageShowsTheMarkAndWaits) {
    EXPECT_EQ(Run(std::string(kSmallArea) + kFourLines), "waiting");
    EXPECT_EQ(Joined(Characters()), u"0123456789abcdefghijABCDEFGHIJ▽");
    // The 16-point mark reports 15.75: at (100 - 15.75 - 5) on both axes,
    // its shadow first at the offset.
    const PrintRecord shadow = Find(textBuffer(), kBlack, u"▽");
    const PrintRecord mark = FindChar(u"▽");
    EXPECT_TRUE(At(shadow, 81.25, 82.25));
    EXPECT_TRUE(At(mark, 79.25, 79.25));
    EXPECT_EQ(mark.font.points, 15.75);
    EXPECT_FALSE(player().text.TextBusy);  // the reader may pause meanwhile
    // The page as it was before the mark is kept for the look-back.
    EXPECT_EQ(player().graphics.LastDispImage[2].GetPixel(1, 20), 0xFFFFFFFFu);
    EXPECT_EQ(player().graphics.LastDispImage[2].GetPixel(80, 80), 0xFF000000u);
}

TEST_F(Pages, AfterTheKeyTheTextGoesOnAtTheTopLeft) {
    tp.host.QueueKey(13);
    // The same area moved 10 pixels down.
    EXPECT_EQ(Run(std::string(kSmallArea) + "<SetTextArea:10:0:110:100:>\n" + kFourLines), "end");
    EXPECT_TRUE(At(FindChar(u"0"), 0, 29));
    // No line is skipped on the new page.
    EXPECT_TRUE(At(FindChar(u"x"), 0, 10));
    EXPECT_TRUE(At(FindChar(u"y"), 9, 10));
    EXPECT_EQ(tp.host.pendingEvents(), 0u);
    // The new page was cleared: the first line's characters are gone.
    EXPECT_EQ(textBuffer().GetPixel(1, 30), 0xFF000000u);
    EXPECT_TRUE(player().text.StepAllowed);
}

TEST_F(Pages, FontSizeComesBackAsWholePoints) {
    struct Case {
        const char* size;
        double before, after;
    } cases[] = {
        {"14.25", 14.25, 14.25},  // 14 points report 14.25 again
        {"16.5", 16.5, 15.75},    // 16.5 becomes 16, which reports 15.75
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        fresh.player->input.SkipMode = 1;
        std::string script = std::string(kSmallArea) + "<SetFontSize:" + c.size +
                             ":>\n<PutText:" + std::string(40, 'a') + ":>";
        EXPECT_EQ(RunWithEnd(fresh, script), "end") << c.size;
        double markPoints = 0, firstPoints = 0;
        for (const PrintRecord& p : fresh.fonts.prints) {
            if (p.text == u"▽") markPoints = p.font.points;
            if (p.text == u"a" && firstPoints == 0) firstPoints = p.font.points;
        }
        EXPECT_EQ(firstPoints, c.before) << c.size;
        EXPECT_EQ(markPoints, 15.75) << c.size;
        EXPECT_EQ(fresh.player->graphics.TextBuffer.font.points, c.after) << c.size;
    }
}

TEST_F(Pages, OutputStartingLowClearsThePageWithoutMark) {
    EXPECT_EQ(Run("<SetTextArea:0:0:100:640:>\n<PutText:q:>\n<Locate:0:80:>\n<PutText:ab:>"),
              "end");
    EXPECT_TRUE(At(FindChar(u"a"), 0, 0));
    for (const PrintRecord& p : tp.fonts.prints) EXPECT_NE(p.text, u"▽");
    // The page before it is kept for the look-back.
    EXPECT_EQ(player().graphics.LastDispImage[2].GetPixel(1, 20), 0xFFFFFFFFu);
}

TEST_F(Pages, SkipModeDrawsTheMarksWithoutWaiting) {
    player().input.SkipMode = 1;
    EXPECT_EQ(Run(std::string(kSmallArea) + "<PutText:0123456789abcdefghijABCDEFGHIJxyz:>\nline"),
              "end");
    EXPECT_EQ(Joined(Characters()), u"0123456789abcdefghijABCDEFGHIJ▽xyzline");
    EXPECT_EQ(Joined(PrintsOn(fore(), kWhite)), u"▼");
}

TEST_F(Pages, PageWaitMarkBelowTheLine) {
    // F = 15.75: x = TextRight - 1.5 F = 616.375. After "_" the mark goes
    // one line of the 16-point font (21 pixels here) below the text's line.
    struct Case {
        const char* line;
        double y;
    } cases[] = {{"ab", 38}, {"ab_", 40}};
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        EXPECT_EQ(
            RunWithEnd(fresh, std::string("<SetFontColor:255:255:255:>\n<SetShadowOffset:2:3:>\n") +
                                  c.line),
            "waiting");
        const Surface& fore = fresh.player->graphics.Fore;
        std::vector<PrintRecord> marks;
        for (const PrintRecord& p : fresh.fonts.prints)
            if (p.target == fore.view().pixels) marks.push_back(p);
        ASSERT_EQ(marks.size(), 2u) << c.line;
        EXPECT_EQ(marks[0].text, u"▼");
        EXPECT_EQ(marks[0].colorRef, kBlack) << c.line;
        EXPECT_TRUE(At(marks[0], 618.375, c.y + 3)) << c.line;
        EXPECT_EQ(marks[1].colorRef, kWhite) << c.line;
        EXPECT_TRUE(At(marks[1], 616.375, c.y)) << c.line;
        EXPECT_EQ(fresh.host.lastPresented().pixels, fore.view().pixels);
    }
}

TEST_F(Pages, PageWaitMarkTakesTheFaceButNotTheBoldOfTheText) {
    EXPECT_EQ(Run("<FontChange:MS Mincho:>\n<SetFontBold:1:>\n<SetFontSize:30:>\nab"), "waiting");
    const PrintRecord mark = Find(fore(), kWhite, u"▼");
    EXPECT_EQ(mark.font.face, u"MS Mincho");
    EXPECT_EQ(mark.font.points, 15.75);
    EXPECT_FALSE(mark.font.bold);
    EXPECT_TRUE(textBuffer().font.bold);
}

TEST_F(Pages, KeyOrClickEndsThePageWait) {
    tp.host.QueueClick(10, 10);
    tp.host.QueueKey(32);
    EXPECT_EQ(Run("ab\ncd\nef"), "waiting");
    EXPECT_EQ(Joined(Characters()), u"abcdef");
    EXPECT_EQ(tp.host.pendingEvents(), 0u);
}

TEST_F(Pages, AutoPageTurnOnlyForOne) {
    struct Case {
        int autoPto;
        double cy;
    } cases[] = {{1, 0}, {2, 38}, {0, 38}};
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        fresh.host.QueueKey(13);
        const std::string script =
            "<SetFontColor:255:255:255:>\n<AutoPTO:" + std::to_string(c.autoPto) +
            ":>\nab\n<PutText:cd:>";
        EXPECT_EQ(RunWithEnd(fresh, script), "end");
        const PrintRecord* found = nullptr;
        for (const PrintRecord& p : fresh.fonts.prints)
            if (p.colorRef == kWhite && p.text == u"c") found = &p;
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(At(*found, 0, c.cy)) << "AutoPTO " << c.autoPto;
    }
}

TEST_F(Pages, PageTurnKeepsThePageAndStartsAtTheTopLeft) {
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("<SetTextArea:100:20:400:600:>\nab\n<PTO>\ncd"), "waiting");
    EXPECT_TRUE(At(FindChar(u"a"), 20, 119));
    EXPECT_TRUE(At(FindChar(u"c"), 20, 100));
    const Surface& kept = player().graphics.LastDispImage[2];
    // The page as composed, text included ...
    EXPECT_EQ(kept.GetPixel(21, 120), 0xFFFFFFFFu);
    // ... but not the page-wait mark, which was on Fore only (at 576, 138).
    EXPECT_EQ(kept.GetPixel(577, 139), 0xFF000000u);
    EXPECT_EQ(textBuffer().GetPixel(21, 120), 0xFF000000u);
    EXPECT_EQ(fore().GetPixel(21, 120), 0xFF000000u);
}

}  // namespace
}  // namespace kobri::texttest
