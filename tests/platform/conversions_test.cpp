/*
 * Tests how script numbers are read from text, rounded into fixed-width integers, and written back
 * as text in several layouts. ReadNumber and ReadWholeNumber must agree on every value, and
 * ReadWholeNumber also says whether the whole text was used. Each ExactNumberText result must read
 * back through ReadNumber to the same double. Text past double range and out-of-range integer
 * conversions throw ScriptError, while values too small for a double read as zero.
 */
#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/encoding.h"
#include "platform/script_error.h"

namespace kobri {
namespace {

// Blanks anywhere are skipped ("1 2" is 12), D marks an exponent like E, and &H and &O start hex
// and octal. Reading stops at the first character that does not fit and keeps what came before
// ("12abc" is 12, "1,5" is 1). Text with no leading number gives 0.
TEST(ReadNumber, ReadsLeniently) {
    struct Case {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"", 0},      {u"12", 12},      {u"1 2", 12},  {u" 1 0 ", 10},   {u"\t-3\n", -3},
        {u"+7", 7},    {u"2.5", 2.5},    {u".5", 0.5},  {u"-.25", -0.25}, {u"1e3", 1000},
        {u"1D2", 100}, {u"2E-1", 0.2},   {u"3E", 3},    {u"3E+", 3},      {u"12abc", 12},
        {u"abc", 0},   {u"&H10", 16},    {u"&h1F", 31}, {u"&O17", 15},    {u"&o8", 0},
        {u"&Hxyz", 0}, {u"%Flag01%", 0}, {u"1,5", 1},   {u"--1", 0},      {u"1.2.3", 1.2},
        {u"0x10", 0},  {u"7:", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.expected) << Utf16ToUtf8(c.text);
}

// 1E400 is past the largest double and throws; 1E-400 is below the smallest and becomes 0 without
// an error.
TEST(ReadNumber, OverflowBeyondDoubleRange) {
    EXPECT_THROW(ReadNumber(u"1E400"), ScriptError);
    EXPECT_THROW(ReadNumber(u"-1E400"), ScriptError);
    EXPECT_DOUBLE_EQ(ReadNumber(u"1E-400"), 0);
}

// The flag is false when characters are left over or when an exponent or prefix has no digits
// ("1e", "&H"). A trailing dot ("1.") still counts as whole.
TEST(ReadNumber, SaysWhetherItReadTheWholeText) {
    struct Case {
        const char16_t* text;
        bool whole;
    } cases[] = {
        {u"12", true},   {u" 1 2 ", true}, {u"-.25", true}, {u"1.", true},   {u"2E-1", true},
        {u"&h1F", true}, {u"&O17", true},  {u"", false},    {u"abc", false}, {u"12x", false},
        {u"1e", false},  {u"3E+", false},  {u"-", false},   {u"&H", false},  {u"&o8", false},
        {u"1,5", false}, {u"1.2.3", false}, {u"%Flag01%", false},
    };
    for (const auto& c : cases) {
        const NumberRead read = ReadWholeNumber(c.text);
        EXPECT_EQ(read.whole, c.whole) << Utf16ToUtf8(c.text);
        // The value must match ReadNumber in every case, so the two differ only in the flag.
        EXPECT_DOUBLE_EQ(read.value, ReadNumber(c.text)) << Utf16ToUtf8(c.text);
    }
    EXPECT_THROW(ReadWholeNumber(u"1E400"), ScriptError);
}

// Halves round to the even integer: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
TEST(IntegerConversions, RoundHalfToEvenAndCheckRange) {
    struct Case {
        double in;
        int expected;
    } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4},      {0.49, 0},
                 {10.5, 10}, {11.5, 12}, {-0.5, 0},  {32767.4, 32767}};
    for (const auto& c : cases) EXPECT_EQ(ToInt16(c.in), c.expected) << c.in;

    EXPECT_THROW(ToInt16(32767.5), ScriptError);  // rounds to 32768
    EXPECT_THROW(ToInt16(-32768.6), ScriptError);
    // -32768.5 rounds to even -32768, which fits, while -32768.6 rounds to -32769 and is out of
    // range.
    EXPECT_EQ(ToInt16(-32768.5), -32768);
    EXPECT_THROW(ToInt16(40000), ScriptError);
    EXPECT_THROW(ToInt16(std::nan("")), ScriptError);
    EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
    EXPECT_THROW(ToInt32(2147483647.5), ScriptError);
    EXPECT_EQ(ToInt32(-2147483648.0), -2147483648);
    EXPECT_EQ(ToUInt8(255.4), 255);
    // For ToUInt8, 0.5 rounds to 0, and -0.6 rounds to -1, which is below the range and throws.
    EXPECT_EQ(ToUInt8(0.5), 0);
    EXPECT_THROW(ToUInt8(255.5), ScriptError);
    EXPECT_THROW(ToUInt8(-0.6), ScriptError);
}

// NumberText puts a blank before non-negative numbers, negative zero too. It switches to an
// exponent from 1e15, written with at least two digits (E-07). PlainNumberText leaves the blank
// out.
TEST(NumberText, LeadingBlankForNonNegative) {
    struct Case {
        double in;
        const char16_t* expected;
    } cases[] = {{0, u" 0"},        {5, u" 5"},       {-3, u"-3"},
                 {12.5, u" 12.5"},  {-0.0, u" 0"},    {123456789012345, u" 123456789012345"},
                 {-0.25, u"-0.25"}, {1e15, u" 1E+15"}};
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.in), c.expected) << c.in;
    // Fractions show 15 significant digits, as on screen.
    EXPECT_EQ(NumberText(0.1 + 0.2), u" 0.3");
    EXPECT_EQ(NumberText(-1.5e-7), u"-1.5E-07");
    EXPECT_EQ(PlainNumberText(12), u"12");
    EXPECT_EQ(PlainNumberText(-4), u"-4");
}

// ExactNumberText gives NumberText's 15-digit form when that reads back to the same double, and
// more digits otherwise: 0.1 + 0.2 needs 17.
TEST(ExactNumberText, NumberTextUnlessMoreDigitsAreNeeded) {
    struct Case {
        double in;
        const char16_t* expected;
    } cases[] = {
        {0, u" 0"},
        {-3, u"-3"},
        {12.5, u" 12.5"},
        {1e15, u" 1E+15"},
        {-1.5e-7, u"-1.5E-07"},
        {0.1 + 0.2, u" 0.30000000000000004"},
        {1234567890123456, u" 1234567890123456"},
        {-1.0 / 3, u"-0.3333333333333333"},
        {std::numeric_limits<double>::max(), u" 1.7976931348623157e+308"},
        // 15 digits already name the smallest double exactly.
        {std::numeric_limits<double>::denorm_min(), u" 4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExactNumberText(c.in), c.expected) << c.in;
        EXPECT_EQ(ReadNumber(ExactNumberText(c.in)), c.in) << c.in;
    }
}

// Where two exact implementations could still part: rounding at the 15th
// digit (halves go to the even digit), the switch to an exponent, the ends
// of the range. tests/reference checks many more numbers against the C++
// library natively; these hold in every build.
TEST(NumberText, FifteenDigitsAtTheirEdges) {
    struct Case {
        double in;
        const char16_t* expected;
    } cases[] = {
        {100000000000000.5, u" 100000000000000"},  // a tie: to the even digit
        {100000000000001.5, u" 100000000000002"},
        {123456789012345.6, u" 123456789012346"},
        {999999999999999, u" 999999999999999"},
        {999999999999999.5, u" 1E+15"},
        {1e16, u" 1E+16"},
        {-1e100, u"-1E+100"},
        {2.675, u" 2.675"},
        {0.0001, u" 0.0001"},
        {0.00001, u" 1E-05"},
        {0.000123456789012345678, u" 0.000123456789012346"},
        {std::numeric_limits<double>::denorm_min(), u" 4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), u" 1.79769313486232E+308"},
        {std::numeric_limits<double>::infinity(), u" inf"},
        {-std::numeric_limits<double>::infinity(), u"-inf"},
        {std::nan(""), u" nan"},
        {std::copysign(std::nan(""), -1.0), u"-nan"},
    };
    // 999999999999999.5 rounds up to sixteen digits at the 15th, so the layout moves to an
    // exponent. Infinities and NaN keep the sign and blank rules.
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.in), c.expected) << c.in;
}

// ShortestDecimal writes the fewest digits that name the double, with no leading blank, and picks
// whichever layout is shorter. On a tie it keeps fixed: "10000" and "1e+04" are both five
// characters, so fixed wins, but "100000" is six against five, so it takes the exponent.
TEST(ShortestDecimal, ShortestDigitsInTheShorterLayout) {
    struct Case {
        double in;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {100, "100"},
        {10000, "10000"},  // a tie with "1e+04": fixed
        {100000, "1e+05"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {123.25, "123.25"},
        {-1.5e-7, "-1.5e-07"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100000000000000.5, "100000000000000.5"},
        {1e15, "1e+15"},
        {1e22, "1e+22"},
        {1e100, "1e+100"},
        // Whole numbers in fixed layout carry all their digits.
        {1.2345678901234568e20, "123456789012345683968"},
        {0x1p70, "1180591620717411303424"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.in), c.expected) << c.in;
}

// Rounding goes to the nearest double, with ties to the even one: 9007199254740993 lies halfway
// between 2^53 and 2^53 + 2 and goes to 2^53. Overflow gives no value, underflow gives zero with
// its sign kept, and empty text or a lone sign reads as 0.
TEST(ParseDecimal, ExactAtTheEdgesOfTheRange) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"9007199254740993", 9007199254740992.0},  // halfway: to the even one
        {"9007199254740995", 9007199254740996.0},
        {"0.1", 0.1},
        {"1.7976931348623158e308", kMax},  // rounds down to the largest double
        {"1.7976931348623159e308", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
        {"2.4703282292062328e-324", kTiny},  // just over half the smallest: up
        {"2.4703282292062327e-324", 0.0},    // just under: zero
        {"1e-400", 0.0},
        {"0e99999", 0.0},
        {"inf", kInf},
        {"-inf", -kInf},
        {"", 0.0},
        {"+", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::signbit(*ParseDecimal("-1e-400")));
    // ReadNumber drops the blanks and then rounds the same way, but throws where ParseDecimal
    // gives no value.
    EXPECT_EQ(ReadNumber(u"9 007 199 254 740 993"), 9007199254740992.0);
    EXPECT_THROW(ReadNumber(u"1.7976931348623159D308"), ScriptError);
}

// Only the first match from the left changes: in "^^" the second caret stays. With no match, or
// empty text, the input comes back unchanged.
TEST(ReplaceFirst, OnlyTheFirstOccurrence) {
    EXPECT_EQ(ReplaceFirst(u"a:b:c", u":", u"^"), u"a^b:c");
    EXPECT_EQ(ReplaceFirst(u"abc", u":", u"^"), u"abc");
    EXPECT_EQ(ReplaceFirst(u"", u":", u"^"), u"");
    EXPECT_EQ(ReplaceFirst(u"^^", u"^", u":"), u":^");
}

}  // namespace
}  // namespace kobri
