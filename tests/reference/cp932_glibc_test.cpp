// The table codec against the C library's converter, through the very calls
// the player made before it had the table: every single byte, every pair of
// bytes, every UTF-16 code unit, characters beyond the BMP, and longer texts
// mixing all of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "tools/cp932/glibc_cp932.h"

namespace kobri {
namespace {

std::string Hex(std::u16string_view units) {
    std::string out;
    for (const char16_t u : units) {
        char text[8];
        std::snprintf(text, sizeof text, "%s%04X", out.empty() ? "" : " ", unsigned{u});
        out += text;
    }
    return out;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    for (const unsigned char b : bytes) {
        char text[8];
        std::snprintf(text, sizeof text, "%s%02X", out.empty() ? "" : " ", unsigned{b});
        out += text;
    }
    return out;
}

std::string Show(const std::optional<std::string>& bytes) {
    return bytes ? "[" + Hex(*bytes) + "]" : "refused";
}

// Collects the inputs on which the codec and the converter disagree and
// reports the first few, so that a wrong table row shows as one failure.
class Disagreements {
  public:
    void Decode(const std::string& bytes) {
        const std::u16string ours = DecodeCp932(bytes), theirs = GlibcDecodeCp932(bytes);
        if (ours != theirs) Add(Hex(bytes) + ": " + Hex(ours) + " instead of " + Hex(theirs));
    }
    void Encode(const std::u16string& text) {
        const std::optional<std::string> ours = EncodeCp932(text), theirs = GlibcEncodeCp932(text);
        if (ours != theirs) Add(Hex(text) + ": " + Show(ours) + " instead of " + Show(theirs));
    }
    ~Disagreements() { EXPECT_EQ(count_, 0u) << "first ones:\n" << first_; }

  private:
    void Add(const std::string& what) {
        if (++count_ <= 20) first_ += what + "\n";
    }
    size_t count_ = 0;
    std::string first_;
};

class Cp932AgainstGlibc : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(GlibcHasCp932()) << "the C library has no CP932 converter to compare with";
    }
};

TEST_F(Cp932AgainstGlibc, DecodesEverySingleByteAndEveryPair) {
    Disagreements disagreements;
    for (unsigned first = 0; first < 0x100; ++first) {
        disagreements.Decode({static_cast<char>(first)});
        for (unsigned second = 0; second < 0x100; ++second)
            disagreements.Decode({static_cast<char>(first), static_cast<char>(second)});
    }
}

TEST_F(Cp932AgainstGlibc, EncodesEveryCodeUnitOfTheBmp) {
    // Surrogates included: alone, each is refused by both.
    Disagreements disagreements;
    for (unsigned c = 0; c < 0x10000; ++c) disagreements.Encode(std::u16string(1, char16_t(c)));
}

TEST_F(Cp932AgainstGlibc, EncodesCharactersBeyondTheBmp) {
    // Every tag character (which the converter drops) and its neighbours,
    // the ends of the range and a sample of the rest.
    std::vector<char32_t> characters = {0x10000, 0x1F600, 0x20000, 0xDFFFF, 0xE0080, 0x10FFFF};
    for (char32_t c = 0xE0000 - 2; c <= 0xE007F + 2; ++c) characters.push_back(c);
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 97) characters.push_back(c);
    Disagreements disagreements;
    for (const char32_t c : characters) {
        const char16_t high = char16_t(0xD800 + ((c - 0x10000) >> 10));
        const char16_t low = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        disagreements.Encode({high, low});
        disagreements.Encode({u'a', high, low, u'b'});
        disagreements.Encode({high, u'a', low});  // split: two lone surrogates
        disagreements.Encode({low, high});
    }
}

// Texts of random length drawn from pieces that meet at the codec's seams:
// lead bytes, trail bytes that are lead bytes too, undefined bytes, ends.
TEST_F(Cp932AgainstGlibc, LongerTextsInBothDirections) {
    std::mt19937 random(22);
    const std::vector<std::string> pieces = {
        "a",        "\\",       "~",        "\x7f",
        "\x80",     "\xa0",     "\xb1",     "\xdf",
        "\xfd",     "\xff",     "\x81",     "\x85",
        "\x9f",     "\xe0",     "\xeb",     "\xfc",
        "\x40",     "\xfc",     "\x82\xa0", "\x81\x60",
        "\x87\x90", "\xfa\x40", "\xee\xef", "\xf0\x40",
        "\xfc\x4b", "\xfc\x4c", "\x81\x7f", std::string(1, '\0'),
    };
    std::vector<char16_t> units = {u'a',   u'\\',  0x00A5, 0x203E, 0x301C, 0xFF5E, 0x2252,
                                   0x2170, 0x3042, 0xFF71, 0xE000, 0x0080, 0xFFFD, 0xD800,
                                   0xDB40, 0xDC41, 0xDC00, 0xDE00, 0xD83D, 0x0000};
    Disagreements disagreements;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        std::u16string text;
        const int length = int(random() % 12);
        for (int k = 0; k < length; ++k) {
            bytes += pieces[random() % pieces.size()];
            text += units[random() % units.size()];
        }
        disagreements.Decode(bytes);
        disagreements.Encode(text);
        // What the decoder made, encoded again: surrogate-free and mostly
        // encodable text, so the encoder's successes are compared too.
        disagreements.Encode(DecodeCp932(bytes));
    }
}

}  // namespace
}  // namespace kobri
