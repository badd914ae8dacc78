// Variable references in texts and in command arguments.
#include "player/engine/variables.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/script_error.h"
#include "player/engine/dispatcher.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;

class ExpandVariablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FlagState& f = p.flags;
        f.Flag[0] = 0;
        f.Flag[1] = 3;
        f.Flag[2] = -4;
        f.Flag[3] = 12;
        f.Flag[5] = 2.5;
        f.Flag[12] = 7;
        f.StrFlag[2] = u"a^b";
        f.StrFlag[3] = u"abc";
        f.StrFlag[4] = u"x%Flag01%y";
        f.StrFlag[6] = u"%Fl";
        f.StrFlag[7] = u"%StrFlag04%|%MouseX%";
        p.input.MouseX = 37;
        p.input.MouseY = 120;
        p.input.MouseButton = 1;
        p.text.TextTop = 10;
        p.text.TextLeft = 20.5;
        p.text.TextRight = 630;
        p.text.TextBottom = 470;
    }

    TestPlayer t;
    Player& p = *t.player;
};

TEST_F(ExpandVariablesTest, ReplacesEveryReference) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"no reference", u"no reference"},
        {u"100%", u"100%"},
        {u"HP %Flag02%", u"HP -4"},
        {u"HP %Flag03%", u"HP 12"},  // no blank before non-negative numbers
        {u"%Flag05%", u"2.5"},
        {u"%Flag5%", u"2.5"},  // one index character and the closing "%"
        {u"%Flag123%", u"7"},  // two index characters: entry 12, all replaced
        {u"%Flag 1%", u"3"},   // the index is read leniently
        {u"%Flagxy%", u"0"},   // an index that is no number reads 0
        {u"[%Flag01", u"[3"},  // no closing "%": the reference runs to the end
        {u"%Flag01%%Flag01%%Flag01%", u"333"},
        {u"%StrFlag03%%Flag01%", u"abc3"},
        {u"%StrFlag04%", u"x3y"},  // references in a string flag's value
        {u"%StrFlag07%", u"x3y|37"},
        {u"%StrFlag06%ag01%", u"3"},  // inserted text completes a reference
        {u"%StrFlag02%", u"a^b"},     // values are inserted unchanged
        {u"%MouseX%,%MouseY% %MouseButton%", u"37,120 1"},
        {u"%TextTop% %TextLeft% %TextRight% %TextBottom%", u"10 20.5 630 470"},
        {u"%TextTop%%TextTop%", u"1010"},
        // Names that only begin like a reference stay; the rest is replaced.
        {u"%Mousy% %Flag01% %Strange %Texture %Flag02%", u"%Mousy% 3 %Strange %Texture -4"},
        {u"%Fla %Str %Mou %Tex", u"%Fla %Str %Mou %Tex"},
        {u"50% %Flag03%", u"50% 12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16ToUtf8(ExpandVariables(p, c.text)), Utf16ToUtf8(c.expected))
            << Utf16ToUtf8(c.text);
}

TEST_F(ExpandVariablesTest, ManyReferencesOfOneKindAreAllReplaced) {
    // Also in a text far longer than a screen.
    std::u16string text(10000, u'x'), expected(10000, u'x');
    for (int i = 0; i < 200; ++i) {
        text += u"%Flag01%,";
        expected += u"3,";
    }
    EXPECT_EQ(ExpandVariables(p, text), expected);
}

TEST_F(ExpandVariablesTest, LongFiniteTextsAreExpandedWhole) {
    // 300 references of one kind need 300 passes; three copies of a long
    // string flag grow the text by 9000 characters.
    std::u16string many, manyExpected;
    for (int i = 0; i < 300; ++i) {
        many += u"%Flag01%";
        manyExpected += u"3";
    }
    EXPECT_EQ(ExpandVariables(p, many), manyExpected);

    p.flags.StrFlag[30] = std::u16string(2999, u'a') + u"%Flag02%";
    const std::u16string a3000 = std::u16string(2999, u'a') + u"-4";
    EXPECT_EQ(ExpandVariables(p, u"%StrFlag30%|%StrFlag30%|%StrFlag30%"),
              a3000 + u"|" + a3000 + u"|" + a3000);

    // Nested string flags without a cycle: each level is used many times.
    p.flags.StrFlag[31] = u"%StrFlag32%%StrFlag32%%StrFlag32%%StrFlag32%";
    p.flags.StrFlag[32] = u"%StrFlag33%%StrFlag33%%StrFlag33%%StrFlag33%";
    p.flags.StrFlag[33] = u"%StrFlag03%%Flag01%";
    std::u16string nested;
    for (int i = 0; i < 16; ++i) nested += u"abc3";
    EXPECT_EQ(ExpandVariables(p, u"%StrFlag31%"), nested);
}

TEST_F(ExpandVariablesTest, StringFlagCyclesStopAtTheRepeatedReference) {
    p.flags.StrFlag[20] = u"%StrFlag20%";
    p.flags.StrFlag[21] = u"a%StrFlag22%";
    p.flags.StrFlag[22] = u"b%StrFlag21%";
    p.flags.StrFlag[23] = u"%StrFlag23%%StrFlag23%";
    p.flags.StrFlag[24] = u"x%StrFlag24%";
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"<%StrFlag20%>", u"<%StrFlag20%>"},
        {u"%StrFlag21%", u"ab%StrFlag21%"},
        {u"%StrFlag23%", u"%StrFlag23%%StrFlag23%"},
        // The cycle leaves the rest of the text to be expanded.
        {u"%StrFlag24% %Flag01% %StrFlag03% %Flag02%", u"x%StrFlag24% 3 abc -4"},
        // A flag used twice side by side is no cycle.
        {u"%StrFlag04%%StrFlag04%", u"x3yx3y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16ToUtf8(ExpandVariables(p, c.text)), Utf16ToUtf8(c.expected))
            << Utf16ToUtf8(c.text);
}

TEST_F(ExpandVariablesTest, RunawayNestingStopsWithABoundedText) {
    // Fifty levels that each double the text: finite, but far beyond any
    // memory. The expansion stops soon, with a bounded text.
    for (int i = 40; i < 90; ++i)
        p.flags.StrFlag[i] = u"%StrFlag" + Widen(std::to_string(i + 1)) + u"%%StrFlag" +
                             Widen(std::to_string(i + 1)) + u"%";
    p.flags.StrFlag[90] = u"z";
    const std::u16string doubling = ExpandVariables(p, u"%StrFlag40%");
    EXPECT_GT(doubling.size(), 1000u);
    EXPECT_LT(doubling.size(), size_t{1} << 24);
}

TEST_F(ExpandVariablesTest, NegativeIndexIsOutOfRange) {
    for (const char16_t* text : {u"%Flag-1%", u"%StrFlag-5%", u"ok %Flag01% %Flag-9%"}) {
        try {
            ExpandVariables(p, text);
            ADD_FAILURE() << Utf16ToUtf8(text) << " did not throw";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::IndexOutOfRange) << Utf16ToUtf8(text);
        }
    }
}

TEST_F(ExpandVariablesTest, ArgumentsAreExpandedBeforeUse) {
    // The reference gives the index: flag 1 holds 3, so flag 3 is set.
    DispatchLine(p, u"<SetFlag:%Flag01%:7:>");
    EXPECT_EQ(p.flags.Flag[3], 7);
    EXPECT_EQ(p.flags.Flag[1], 3);

    // Variables are replaced before the first "^" becomes ":", so a "^" that
    // a string flag brings in is the one turned.
    DispatchLine(p, u"<AutoSetStr:1:%StrFlag02%^c:>");
    EXPECT_EQ(p.flags.StrFlag[1], u"a:b^c");

    DispatchLine(p, u"<AutoSetStr:8:%MouseX%/%Flag05%:>");
    EXPECT_EQ(p.flags.StrFlag[8], u"37/2.5");
}

TEST_F(ExpandVariablesTest, ArgumentWithANegativeIndexIsUsedAsWritten) {
    EXPECT_EQ(GetArgument(p, u"<AutoSetStr:9:%Flag01% %Flag-1%:>", 1), u"%Flag01% %Flag-1%");
    // Written out, the numeric argument reads 0; no dialog is shown.
    DispatchLine(p, u"<SetFlag:%Flag-1%:9:>");
    EXPECT_EQ(p.flags.Flag[0], 9);
    EXPECT_TRUE(t.host.messages().empty());
}

}  // namespace
}  // namespace kobri
