// The CP932 codec at its edges, in every build. tests/reference compares it
// with the C library's converter on every code where that converter exists;
// these cases hold the same answers where it does not (WebAssembly).
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kobri {
namespace {

std::string Hex(std::string_view bytes) {
    std::string out;
    for (const unsigned char b : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += out.empty() ? "" : " ";
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

TEST(Cp932, DecodesBytesPairsAndWhatIsLeftOver) {
    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"", u""},
        {"\x82\xa0", u"あ"},
        {"\x81\x40", u"\u3000"},
        // ASCII stays ASCII, backslash and tilde too.
        {"\\~", u"\\~"},
        {"\xb1\xa1\xdf", u"\uFF71\uFF61\uFF9F"},  // single-byte katakana
        // Bytes CP932 leaves undefined.
        {"\x80", u"\uFFFD"},
        {"\xa0", u"\uFFFD"},
        {"\xfd\xfe\xff", u"\uFFFD\uFFFD\uFFFD"},
        // A lead byte at the end.
        {"\x81", u"\uFFFD"},
        {"a\x9f", u"a\uFFFD"},
        // A pair that does not decode: U+FFFD for the lead byte, and the
        // second byte is read on its own, even when it is a lead byte.
        {"\x81\x20", u"\uFFFD "},
        {"\x81\x7f", u"\uFFFD\x7f"},
        {"\x85\x40", u"\uFFFD@"},  // a lead byte whose row is empty
        {"\x85\x82\xa0", u"\uFFFD\u3042"},
        {"\xfc\x4b\xfc\x4c", u"\u9ED1\uFFFDL"},  // the last pair and one past it
        // CP932's own choices.
        {"\x81\x60", u"\uFF5E"},
        {"\x87\x40", u"\u2460"},
        {"\x87\x90\x81\xe0", u"\u2252\u2252"},  // NEC row 13 and JIS, one character
        {"\xfa\x40\xee\xef", u"\u2170\u2170"},  // IBM and NEC-selected IBM extensions
        {"\xed\x40", u"\u7E8A"},
        {"\xf0\x40\xf9\xfc", u"\uE000\uE757"},  // user-defined area
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeCp932(c.bytes), c.text) << Hex(c.bytes);
}

TEST(Cp932, EncodesAsTheSystemConverterDoes) {
    const std::u16string loneHigh(1, 0xD800), loneLow(1, 0xDC00);
    const std::u16string highThenA{0xD800, u'a'};
    struct Case {
        std::u16string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {u"", ""},
        {u"あ\u3000A", "\x82\xa0\x81\x40\x41"},
        {u"\uFF71", "\xb1"},
        {u"\uE000\uE757", "\xf0\x40\xf9\xfc"},
        // Characters that several codes decode to: one chosen code.
        {u"\u2252", "\x81\xe0"},
        {u"\u2170", "\xfa\x40"},
        {u"\u7E8A", "\xfa\x5c"},
        {u"\u2235", "\x81\xe6"},
        // Characters encoded to a code that decodes to another one.
        {u"\u00A5\u203E", "\\~"},
        {u"\u301C\uFF5E", "\x81\x60\x81\x60"},
        {u"\u2016", "\x81\x61"},
        {u"\u2212", "\x81\x7c"},
        {u"\u00A2\u00A3\u00AC", "\x81\x91\x81\x92\x81\xca"},
        {u"\u2014", "\x81\x5c"},
        // Tag characters are dropped, not refused.
        {u"a\U000E0041b\U000E007F", "ab"},
        // No CP932 form.
        {u"\u0080", std::nullopt},
        {u"\uFFFD", std::nullopt},
        {u"\uFEFF", std::nullopt},
        {u"\uE758", std::nullopt},
        {u"a\U0001F600", std::nullopt},
        {u"\U000E0080", std::nullopt},
        {loneHigh, std::nullopt},
        {loneLow, std::nullopt},
        {highThenA, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeCp932(c.text), c.bytes) << Utf16ToUtf8(c.text);
}

TEST(Cp932, EveryDecodedCharacterEncodesToACodeOfIt) {
    // Each byte and pair the decoder knows encodes to a code that decodes to
    // the same character: itself, or the one code chosen among several.
    std::vector<std::string> codes;
    for (unsigned byte = 0; byte < 0x100; ++byte) codes.push_back({static_cast<char>(byte)});
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    for (const std::string& code : codes) {
        const std::u16string text = DecodeCp932(code);
        if (text.size() != 1 || text == u"\uFFFD") continue;  // not a code of CP932
        const std::optional<std::string> bytes = EncodeCp932(text);
        ASSERT_TRUE(bytes.has_value()) << Hex(code);
        EXPECT_EQ(DecodeCp932(*bytes), text) << Hex(code);
        if (code.size() == 1) {
            EXPECT_EQ(*bytes, code);
        }
    }
}

TEST(DecodeText, Utf8WhenValidElseCp932) {
    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"\xef\xbb\xbf\xe3\x81\x82", u"あ"},  // the BOM is dropped
        {"\xe3\x81\x82", u"あ"},
        {"\x82\xa0", u"あ"},
        {"\xe3\x81", u"\u7E3A"},  // UTF-8 cut short is not UTF-8: a CP932 pair
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << Hex(c.bytes);
}

}  // namespace
}  // namespace kobri
