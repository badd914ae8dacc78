// Where OutputText puts each character: start positions, the "_" rule,
// wrapping, spacing and the shadow pass.
#include <gtest/gtest.h>

#include "text_test_support.h"

namespace kobri::texttest {
namespace {

class TextLayout : public TextTest {};

TEST_F(TextLayout, FirstLineStandsOneLineBelowTextTop) {
    struct Case {
        const char* setup;
        double x, y;
    } cases[] = {
        {"", 0, 19},
        {"<SetTextArea:100:20:400:600:>", 20, 119},
        // <PosInit> after an output parks the position at the top again.
        {"<PutText:zz:>\n<PosInit>", 0, 19},
        {"<SetCharSpace:0:5:>", 0, 24},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        RunWithEnd(fresh, std::string("<SetFontColor:255:255:255:>\n") + c.setup + "\nab");
        std::vector<PrintRecord> chars;
        for (const PrintRecord& p : fresh.fonts.prints)
            if (p.colorRef == kWhite && (p.text == u"a" || p.text == u"b")) chars.push_back(p);
        ASSERT_EQ(chars.size(), 2u) << c.setup;
        EXPECT_TRUE(At(chars[0], c.x, c.y)) << c.setup;
        EXPECT_TRUE(At(chars[1], c.x + 9, c.y)) << c.setup;
    }
}

TEST_F(TextLayout, ConsecutiveLinesAndLineFeedOnlyLines) {
    tp.host.QueueKey(13);
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("ab\n;\n<PutText::>\ncd\nef"), "waiting");
    EXPECT_TRUE(At(FindChar(u"a"), 0, 19));
    // ";" and an empty <PutText only feed a line each, with no page wait.
    EXPECT_TRUE(At(FindChar(u"c"), 0, 76));
    EXPECT_TRUE(At(FindChar(u"e"), 0, 95));
    EXPECT_EQ(Joined(Characters()), u"abcdef");
}

TEST_F(TextLayout, LocateGivesTheExactStart) {
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("<Locate:100:200:>\nab\ncd"), "waiting");
    EXPECT_TRUE(At(FindChar(u"a"), 100, 200));
    EXPECT_TRUE(At(FindChar(u"b"), 109, 200));
    // The pending position is used once.
    EXPECT_TRUE(At(FindChar(u"c"), 0, 219));
    EXPECT_EQ(player().text.LocateX, -1);
    EXPECT_EQ(player().text.LocateY, -1);
}

TEST_F(TextLayout, LocateYAloneKeepsTheWrapLogic) {
    EXPECT_EQ(Run("<Locate:-1:200:>\nab"), "waiting");
    // Still parked at TextRight, so the first character wraps with a line
    // feed below the given y.
    EXPECT_TRUE(At(FindChar(u"a"), 0, 219));
}

TEST_F(TextLayout, UnderscoreContinuesTheLine) {
    tp.host.QueueKey(13);
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("ab_\ncd__\nef"), "waiting");
    EXPECT_TRUE(At(FindChar(u"c"), 18, 19));
    // Only one "_" is removed; the other is printed.
    EXPECT_TRUE(At(FindChar(u"_"), 36, 19));
    EXPECT_EQ(Joined(Characters()), u"abcd_ef");
    // A line after "_" starts where the last one stopped.
    EXPECT_TRUE(At(FindChar(u"e"), 45, 19));
}

TEST_F(TextLayout, UnderscoreAloneDrawsNothing) {
    EXPECT_EQ(Run("<PutText:ab:>\n<PutText:_:>"), "end");
    EXPECT_EQ(Joined(Characters()), u"ab");
    EXPECT_FALSE(player().text.EndedWithLineFeed);
    EXPECT_EQ(textBuffer().textX, 640);
    EXPECT_EQ(textBuffer().textY, 38);
}

TEST_F(TextLayout, WrapsAtTheRightEdge) {
    // Ten ASCII characters fit before TextRight - FontSize = 85.75.
    EXPECT_EQ(Run("<SetTextArea:0:0:480:100:>\n<PutText:abcdefghijklmnopqrstu:>"), "end");
    EXPECT_TRUE(At(FindChar(u"j"), 81, 19));
    EXPECT_TRUE(At(FindChar(u"k"), 0, 38));
    EXPECT_TRUE(At(FindChar(u"u"), 0, 57));
}

TEST_F(TextLayout, HangingCharacterStaysPastTheEdge) {
    EXPECT_EQ(Run("<SetTextArea:0:0:480:100:>\n<SetKinsoku: 。 ::0:>\n<PutText:abcdefghij。x:>"),
              "end");
    EXPECT_TRUE(At(FindChar(u"。"), 90, 19));
    EXPECT_TRUE(At(FindChar(u"x"), 0, 38));
}

TEST_F(TextLayout, HangingTestIsExact) {
    // "A" in the set does not let "a" hang.
    EXPECT_EQ(Run("<SetTextArea:0:0:480:100:>\n<SetKinsoku:A::0:>\n<PutText:bcdefghijkaA:>"),
              "end");
    EXPECT_TRUE(At(FindChar(u"a"), 0, 38));
    EXPECT_TRUE(At(FindChar(u"A"), 9, 38));
}

TEST_F(TextLayout, NoLineEndCharacterWrapsEarly) {
    // Within 3 x (14.25 + 0) of TextRight = 100, from x = 57.25 on.
    struct Case {
        const char* kinsoku;
        const char* text;
        const char16_t* probe;
        double x, y;
    } cases[] = {
        {"<SetKinsoku::「:0:>", "abcdefg「hi", u"「", 0, 38},
        {"<SetKinsoku::「:0:>", "abcdef「hi", u"「", 54, 19},  // 54 is not yet near the edge
        {"<SetKinsoku::「:0:>", "abcdefg「", u"「", 63, 19},   // the last character stays
        {"<SetKinsoku:::0:>", "abcdefg「hi", u"「", 63, 19},
        // Text comparison: letters match in either case.
        {"<SetKinsoku::q:0:>", "abcdefgQhi", u"Q", 0, 38},
        {"<SetKinsoku::ｑ:0:>", "abcdefgＱhi", u"Ｑ", 0, 38},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        RunWithEnd(fresh, std::string("<SetFontColor:255:255:255:>\n<SetTextArea:0:0:480:100:>\n") +
                              c.kinsoku + "\n<PutText:" + c.text + ":>");
        const PrintRecord* found = nullptr;
        for (const PrintRecord& p : fresh.fonts.prints)
            if (p.colorRef == kWhite && p.text == c.probe) found = &p;
        ASSERT_NE(found, nullptr) << c.text;
        EXPECT_TRUE(At(*found, c.x, c.y)) << c.kinsoku << " " << c.text;
    }
}

TEST_F(TextLayout, NoLineEndThresholdCountsCharSpace) {
    // With CharSpace 2 characters advance 11 and the rule starts at
    // 100 - 3 x 16.25 = 51.25, so "「" at x = 55 moves (without the space
    // it would stand at 45, short of 57.25).
    EXPECT_EQ(Run("<SetTextArea:0:0:480:100:>\n<SetCharSpace:2:0:>\n<SetKinsoku::「:0:>\n<PutText:"
                  "abcde「f:>"),
              "end");
    EXPECT_TRUE(At(FindChar(u"「"), 0, 38));
}

TEST_F(TextLayout, LookAheadMovesTheLastTwoCharacters) {
    // From x = 100 - 3 x (14.25 + 2) + 2 = 53.25 on; past the end of the
    // text counts as found in a non-empty set.
    struct Case {
        const char* kinsoku;
        const char* text;
        double gx, gy, hx, hy;
    } cases[] = {
        {"<SetKinsoku:。::1:>", "abcdefgh", 0, 38, 9, 38},
        {"<SetKinsoku:。::0:>", "abcdefgh", 54, 19, 63, 19},
        {"<SetKinsoku:::1:>", "abcdefgh", 54, 19, 63, 19},  // empty set: nothing found
        // Hanging set in lower case, text in upper case: text comparison.
        {"<SetKinsoku:x::1:>", "abcdefgXX", 0, 38, 9, 38},
        {"<SetKinsoku:x::1:>", "abcdefgXY", 54, 19, 0, 38},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        RunWithEnd(fresh, std::string("<SetFontColor:255:255:255:>\n<SetTextArea:0:0:480:100:>\n") +
                              c.kinsoku + "\n<PutText:" + c.text + ":>");
        std::vector<PrintRecord> chars;
        for (const PrintRecord& p : fresh.fonts.prints)
            if (p.colorRef == kWhite) chars.push_back(p);
        ASSERT_GE(chars.size(), 8u) << c.text;
        EXPECT_TRUE(At(chars[6], c.gx, c.gy)) << c.kinsoku << " " << c.text;
        EXPECT_TRUE(At(chars[7], c.hx, c.hy)) << c.kinsoku << " " << c.text;
    }
}

TEST_F(TextLayout, LocateXAfterALineGoesOnAtTextLeftOnTheSameLine) {
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("<SetTextArea:0:0:480:100:>\nab\n<Locate:50:-1:>\n<PutText:abcdefghijklmnop:>"),
              "end");
    const std::vector<PrintRecord> chars = Characters();
    ASSERT_EQ(chars.size(), 18u);
    EXPECT_TRUE(At(chars[2], 50, 38));
    EXPECT_TRUE(At(chars[5], 77, 38));
    // The first wrap of the output makes no line feed.
    EXPECT_TRUE(At(chars[6], 0, 38));
    // Later wraps of the same output do.
    EXPECT_TRUE(At(chars[16], 0, 57));
}

TEST_F(TextLayout, CharSpaceAndLineSpace) {
    tp.host.QueueKey(13);
    EXPECT_EQ(Run("<SetCharSpace:2.5:5:>\nab\ncd"), "waiting");
    // ToInt16 takes 2.5 to 2.
    EXPECT_TRUE(At(FindChar(u"a"), 0, 24));
    EXPECT_TRUE(At(FindChar(u"b"), 11, 24));
    EXPECT_TRUE(At(FindChar(u"c"), 0, 48));
}

TEST_F(TextLayout, ShadowAtTheUnroundedPositionCharacterRounded) {
    EXPECT_EQ(Run("<SetFontShadowColor:0:0:255:>\n<SetShadowOffset:0.25:2:>\n<Locate:10.5:20.5:>\n<"
                  "PutText:ab:>"),
              "end");
    const std::vector<PrintRecord> shadows = PrintsOn(textBuffer(), 0xFF0000);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_TRUE(At(shadows[0], 10.75, 22.5));
    // Halves go to the even integer.
    EXPECT_TRUE(At(FindChar(u"a"), 10, 20));
    // Each pass is the shadow first, then the character.
    const auto& prints = tp.fonts.prints;
    ASSERT_GE(prints.size(), 4u);
    EXPECT_EQ(prints[prints.size() - 4].colorRef, 0xFF0000u);
    EXPECT_EQ(prints[prints.size() - 3].colorRef, kWhite);
    // The next character starts from the rounded position.
    EXPECT_TRUE(At(shadows[1], 19.25, 22));
    EXPECT_TRUE(At(FindChar(u"b"), 19, 20));
}

}  // namespace
}  // namespace kobri::texttest
