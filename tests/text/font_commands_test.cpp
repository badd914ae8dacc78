// The font, colour, shadow and line-break settings, and the sizes a
// surface reports.
#include <gtest/gtest.h>

#include <cmath>

#include "player/text/font_size.h"
#include "player/text/kinsoku.h"
#include "text_test_support.h"

namespace kobri::texttest {
namespace {

class FontCommands : public TextTest {};

// A reported size is a point size whose pixel height at 96 dpi (4/3 pixel per point) is whole, so
// a multiple of 0.75: 14 points are 18.67 pixels, rounded to 19, reported 14.25; 16 gives 21
// pixels, 15.75; 0.1 still reports one pixel, 0.75.
TEST(ReportedFontSize, WholePixelsAt96Dpi) {
    struct Case {
        double points, reported;
    } cases[] = {
        {14.25, 14.25}, {14, 14.25}, {16, 15.75}, {16.5, 16.5},
        {12, 12},       {9, 9},      {0.1, 0.75}, {100.2, 100.5},
    };
    for (const Case& c : cases) EXPECT_EQ(ReportedFontSize(c.points), c.reported) << c.points;
}

// Zero, a negative size and 5000 are refused with one message titled "KOBRI Kernel", and the font
// keeps its default 14.25.
TEST_F(FontCommands, FontSizeIsReportedOrRefused) {
    struct Case {
        const char* size;
        double points;
        bool refused;
    } cases[] = {
        {"16", 15.75, false}, {"20", 20.25, false}, {"14.25", 14.25, false},
        {"0", 14.25, true},   {"-3", 14.25, true},  {"5000", 14.25, true},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        // The queued Ignore answers the refusal's message so the run still reaches its end.
        if (c.refused) fresh.host.QueueAnswer(MessageAnswer::Ignore);
        EXPECT_EQ(RunWithEnd(fresh, std::string("<SetFontSize:") + c.size + ":>"), "end") << c.size;
        EXPECT_EQ(fresh.player->graphics.TextBuffer.font.points, c.points) << c.size;
        ASSERT_EQ(fresh.host.messages().size(), c.refused ? 1u : 0u) << c.size;
        if (c.refused) { EXPECT_EQ(fresh.host.messages()[0].title, u"KOBRI Kernel"); }
    }
}

TEST_F(FontCommands, LayoutUsesTheReportedSize) {
    // 16 points report 15.75: a line wraps from x = 96 - 15.75 = 80.25 on
    // (from 80 with the requested size). The fixed engine's ASCII advance
    // at 21 pixels is 10, so the ninth character (x = 80) just stays.
    EXPECT_EQ(Run("<SetFontSize:16:>\n<SetTextArea:0:0:480:96:>\n<PutText:abcdefghij:>"), "end");
    EXPECT_TRUE(At(FindChar(u"i"), 80, 21));
    EXPECT_TRUE(At(FindChar(u"j"), 0, 42));
}

// Each component is clamped to 0 to 255, and halves round to even (1.5 and 2.5 both give 2); the
// colour reference holds blue, green, red from high byte to low, so 255:128:64 is 0x4080FF.
TEST_F(FontCommands, ColoursClampToTheByteRange) {
    struct Case {
        const char* rgb;
        uint32_t colorRef;
    } cases[] = {
        {"255:255:255", 0xFFFFFF}, {"300:0:0", 0x0000FF}, {"0:0:300", 0xFF0000},
        {"255:128:64", 0x4080FF},  {"-5:10:0", 0x000A00}, {"1.5:2.5:0", 0x000202},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        EXPECT_EQ(RunWithEnd(fresh, std::string("<SetFontColor:") + c.rgb +
                                        ":>\n<SetFontShadowColor:" + c.rgb + ":>"),
                  "end");
        EXPECT_EQ(fresh.player->graphics.TextBuffer.textColorRef, c.colorRef) << c.rgb;
        // The shadow colour goes through the same conversion as the text colour.
        EXPECT_EQ(fresh.player->text.ShadowColor, c.colorRef) << c.rgb;
    }
}

// A component beyond 16 bits, such as 40000, is refused with a message instead of clamped, so the
// earlier 1:2:3 stays as 0x030201.
TEST_F(FontCommands, ColourBeyondSixteenBitsFailsAndKeepsTheOldColour) {
    tp.host.QueueAnswer(MessageAnswer::Ignore);
    EXPECT_EQ(RunWithEnd(tp, "<SetFontColor:1:2:3:>\n<SetFontColor:0:40000:0:>"), "end");
    EXPECT_EQ(textBuffer().textColorRef, 0x030201u);
    EXPECT_EQ(tp.host.messages().size(), 1u);
}

TEST_F(FontCommands, BoldAndItalicOnlyForOne) {
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"1", true},   {"2", false},  {"0", false},
                 {"-1", false}, {"1.0", true}, {"0.9", false}};
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        EXPECT_EQ(RunWithEnd(fresh, std::string("<SetFontBold:") + c.value +
                                        ":>\n<SetFontItalic:" + c.value + ":>"),
                  "end");
        EXPECT_EQ(fresh.player->graphics.TextBuffer.font.bold, c.on) << c.value;
        EXPECT_EQ(fresh.player->graphics.TextBuffer.font.italic, c.on) << c.value;
    }
}

// The face name and fractional shadow offsets are stored as written, and later text prints with
// that face.
TEST_F(FontCommands, FaceAndShadowOffsetAreTakenAsGiven) {
    EXPECT_EQ(Run("<FontChange:ＭＳ 明朝:>\n<SetShadowOffset:0.5:-1.25:>\n<PutText:a:>"), "end");
    EXPECT_EQ(textBuffer().font.face, u"ＭＳ 明朝");
    EXPECT_EQ(player().text.ShadowOffsetX, 0.5);
    EXPECT_EQ(player().text.ShadowOffsetY, -1.25);
    EXPECT_EQ(FindChar(u"a").font.face, u"ＭＳ 明朝");
}

TEST(FontCommandsFar, ShadowFarOutsideTheSurfaceDrawsNothing) {
    // Offsets that overflow a 32-bit pixel position, or land on the surface
    // again, beside the text, once cut to 32 bits.
    for (const char* offset : {"4294967396:0", "0:4294967496", "2147483640:0", "1E300:1E300",
                               "-4294967196:-4294967096", "-2147483645:0"}) {
        testing::TestPlayer fresh;
        EXPECT_EQ(RunWithEnd(fresh, std::string("<SetFontColor:255:255:255:>\n"
                                                "<SetFontShadowColor:255:0:0:>\n"
                                                "<SetShadowOffset:") +
                                        offset + ":>\n<PutText:あいう:>"),
                  "end")
            << offset;
        // Red counts shadow-coloured pixels; text counts pixels that are neither the black
        // background nor the shadow colour, so it finds the white characters.
        const Surface& tb = fresh.player->graphics.TextBuffer;
        int red = 0, text = 0;
        for (uint32_t pixel : tb.pixels()) {
            red += pixel == PixelFromColorRef(0x0000FF);
            text += pixel != 0xFF000000u && pixel != PixelFromColorRef(0x0000FF);
        }
        EXPECT_EQ(red, 0) << offset;
        EXPECT_GT(text, 0) << offset;  // the characters themselves are drawn
    }
}

// Both settings round to integers with halves to even: 1.5 and 2.5 each give 2.
TEST_F(FontCommands, PageSettingsRoundToSixteenBits) {
    EXPECT_EQ(Run("<AutoPTO:1.5:>\n<EnableMessageSkip:2.5:>"), "end");
    EXPECT_EQ(player().page.AutoPageTurn, 2);
    EXPECT_EQ(player().page.MessageSkipEnabled, 2);
}

// Leading and trailing ASCII spaces are trimmed from both sets, while inner spaces and a tab
// remain; the look-ahead is on for any nonzero value, 0.5 and -1 included.
TEST_F(FontCommands, KinsokuSetsAreTrimmedOfBlanks) {
    struct Case {
        const char* args;
        const char16_t* hanging;
        const char16_t* noLineEnd;
        bool lookAhead;
    } cases[] = {
        {" 。、 :「 :1", u"。、", u"「", true},
        {" : :0", u"", u"", false},
        {"a b:\t「:0.5", u"a b", u"\t「", true},
        {"　。:x:-1", u"　。", u"x", true},  // a full-width space is not a blank
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        EXPECT_EQ(RunWithEnd(fresh, std::string("<SetKinsoku:") + c.args + ":>"), "end");
        EXPECT_EQ(fresh.player->text.HangingChars, c.hanging) << c.args;
        EXPECT_EQ(fresh.player->text.NoLineEndChars, c.noLineEnd) << c.args;
        EXPECT_EQ(fresh.player->text.KinsokuLookAhead, c.lookAhead) << c.args;
    }
}

// InSetExact needs the identical character; InSetText also matches across letter case, including
// full-width, accented Latin and Cyrillic letters.
TEST(KinsokuMembership, ExactAndTextComparison) {
    EXPECT_TRUE(InSetExact(u"。、", u'、'));
    EXPECT_FALSE(InSetExact(u"A", u'a'));
    EXPECT_TRUE(InSetText(u"A", u"a"));
    EXPECT_TRUE(InSetText(u"ｑ", u"Ｑ"));
    EXPECT_TRUE(InSetText(u"é", u"É"));
    EXPECT_TRUE(InSetText(u"ж", u"Ж"));
    EXPECT_FALSE(InSetText(u"ab", u"c"));
    // Kana and width are not folded.
    EXPECT_FALSE(InSetText(u"あ", u"ア"));
    EXPECT_FALSE(InSetText(u"a", u"ａ"));
    // The empty item is found in any non-empty set, nothing in an empty one.
    EXPECT_TRUE(InSetText(u"x", u""));
    EXPECT_FALSE(InSetText(u"", u""));
    EXPECT_FALSE(InSetText(u"", u"a"));
}

}  // namespace
}  // namespace kobri::texttest
