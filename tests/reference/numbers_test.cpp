// The number conversions against the C++ library's from_chars and to_chars,
// which they were written with before every build got the same ones: the
// same texts byte for byte and the same values bit for bit, on numbers
// chosen where two exact implementations can still part (shortest digits,
// the fixed/scientific choice, 15 significant digits, halves and exact
// midpoints between doubles, subnormals, the ends of the range, -0, inf, nan).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/conversions.h"
#include "platform/encoding.h"

namespace kobri {
namespace {

// --- The conversions as the C++ library's functions did them. -------------

bool LibraryIsBeyondLargestDouble(std::string_view s) {
    // After from_chars reports a value out of range, this decides between overflow and underflow
    // from the power of ten of the first nonzero digit. For "123.4e2" the integer part gives 2 and
    // the exponent adds 2, so magnitude 4 >= 0 means beyond the largest double. "0.005e-400" gives
    // -3 - 400, an underflow.
    size_t i = 0;
    const auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    while (digit(i)) ++i;
    const size_t intEnd = i;
    int64_t magnitude = -1;
    bool found = false;
    for (size_t k = 0; k < intEnd && !found; ++k)
        if (s[k] != '0') magnitude = static_cast<int64_t>(intEnd - k) - 1, found = true;
    // A first nonzero digit k places after the point stands for 10^-k, so 0.005 gives -3. The rest
    // of the fraction is only skipped.
    if (i < s.size() && s[i] == '.') {
        for (size_t k = i + 1; digit(k) && !found; ++k)
            if (s[k] != '0') magnitude = -static_cast<int64_t>(k - i), found = true;
        ++i;
        while (digit(i)) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        int64_t exponent = 0;
        // Each step is capped at 2^30, so an exponent of twenty digits cannot overflow int64 and
        // still lands far outside the double range.
        for (; digit(i); ++i) exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1 << 30);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude >= 0;
}

// One leading sign is stripped here and applied afterwards. So "-1e-400" reads as -0, and "+-5"
// hands "-5" to from_chars.
std::optional<double> LibraryParseDecimal(std::string_view ascii) {
    const bool negative = !ascii.empty() && ascii[0] == '-';
    if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+')) ascii.remove_prefix(1);
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Overflow yields no value, and underflow reads as 0 before taking the text's sign. Any other
    // failure leaves value at 0. Characters after the number are not checked, so "1e" reads as 1.
    if (read.ec == std::errc::result_out_of_range) {
        if (LibraryIsBeyondLargestDouble(ascii)) return std::nullopt;
        value = 0;
    }
    return negative ? -value : value;
}

// to_chars without a format gives the shortest digits that read back to the same double, and 64
// bytes is more than such a text needs.
std::string LibraryShortest(double value) {
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string LibraryPlainNumberText(double value) {
    // Comparing equal to 0 catches -0 too, so it prints as "0".
    if (value == 0) value = 0;
    char buffer[64];
    std::to_chars_result written;
    // Integers below 1e15 in magnitude print with no fraction, so 123.0 gives "123". Everything
    // else, including 1e15 itself, fractions, inf and nan, uses general format with 15 significant
    // digits. So 0.1 + 0.2 prints "0.3", and 1e15 prints "1e+15", which becomes "1E+15" below.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    else
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string out(buffer, written.ptr);
    std::replace(out.begin(), out.end(), 'e', 'E');
    return out;
}

std::string LibraryExactNumberText(double value) {
    std::string plain = LibraryPlainNumberText(value);
    // Non-negative texts start with a space where a minus sign would stand.
    std::string text = (plain[0] == '-' ? "" : " ") + plain;
    // The plain text is kept when reading it back gives the same double. Otherwise the shortest
    // digits are used, so 0.1 + 0.2 becomes " 0.30000000000000004". A NaN never compares equal, so
    // it always takes the shortest form.
    if (LibraryParseDecimal(plain) == value) return text;
    if (value == 0) value = 0;
    return (value < 0 ? "" : " ") + LibraryShortest(value);
}

// --- Numbers and texts to compare on. -------------------------------------

std::vector<double> Doubles() {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  kMax,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  kInf,
                                  std::nan(""),
                                  std::copysign(std::nan(""), -1.0),
                                  1e15,
                                  1e15 - 0.5,
                                  999999999999999.5,
                                  100000000000000.5,
                                  0.1 + 0.2,
                                  9007199254740993.0,
                                  1e22,
                                  1e23,
                                  0x1p70};
    // Each power of ten from 1e-330, which underflows to 0, to 1e310, which overflows to infinity.
    // Each comes with its neighbours one step up and down, and five times it.
    for (int k = -330; k <= 310; ++k) {
        values.push_back(std::pow(10.0, k));
        values.push_back(std::nextafter(std::pow(10.0, k), kInf));
        values.push_back(std::nextafter(std::pow(10.0, k), 0.0));
        values.push_back(5 * std::pow(10.0, k));
    }
    // Every power of two, from the smallest subnormal 2^-1074 to 2^1023.
    for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
    // A fixed seed, so every run compares the same values.
    std::mt19937_64 random(22);
    for (int k = 0; k < 12000; ++k) {
        // Any bit pattern: every exponent, subnormals, infinities, NaNs.
        values.push_back(std::bit_cast<double>(random()));
        // Short decimals as a script writes them, and their halves.
        const double shortDecimal = double(random() % 2000000) / std::pow(10.0, random() % 12);
        values.push_back(shortDecimal);
        values.push_back(shortDecimal + 0.5);
        // Halves and integers near the 15-digit border.
        const double whole = double(random() % 2000000000000000);
        values.push_back(whole);
        // Below 2e15 the spacing of doubles is at most 0.25, so whole + 0.5 is exact and falls on
        // either side of the 1e15 border.
        values.push_back(whole + 0.5);
        // A 53-bit significand from the top bits, scaled by 2^-70 to 2^69: full-precision values
        // of ordinary size.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 140) - 70));
    }
    const size_t count = values.size();
    // Every value also appears negated, which adds -0 and NaNs with the sign bit set.
    for (size_t k = 0; k < count; ++k) values.push_back(-values[k]);
    return values;
}

std::vector<std::string> DecimalTexts() {
    // Malformed texts come first. Then come texts next to the largest double and to half the
    // smallest subnormal, and exponents far outside the range behind zero or long digit runs.
    std::vector<std::string> texts = {
        "",
        "-",
        "+",
        ".",
        "-.",
        "inf",
        "-inf",
        "Infinity",
        "nan",
        "-nan",
        "1e",
        "1e+",
        "--5",
        "+-5",
        "-+5",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "-1.7976931348623159e308",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "4.9406564584124654e-324",
        "1e-400",
        "-1e-400",
        "1e400",
        "0e999999999999999999999",
        "0.0000e-99999",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "0000000000000000000000000001e-330",
        "100000000000000000000000000000000000000000000000000e-50",
        "0.000000000000000000000000000000000000000000000000001e51",
    };
    // This list has its own generator with the same seed. Each value is kept one time in four,
    // written both in shortest form and with 17 significant digits.
    std::mt19937_64 random(22);
    for (const double value : Doubles()) {
        if (random() % 4 != 0) continue;
        texts.push_back(LibraryShortest(value));
        char buffer[64];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
        texts.emplace_back(buffer, written.ptr);
    }
    for (int k = 0; k < 50000; ++k) {
        // The exact midpoint between two neighbouring doubles: ties go to
        // the even one.
        const double low = std::bit_cast<double>(random() >> 1);
        const double high = std::nextafter(low, std::numeric_limits<double>::infinity());
        if (!std::isfinite(high)) continue;
        const long double middle =
            (static_cast<long double>(low) + static_cast<long double>(high)) / 2;
        char buffer[128];
        // The middle is written in scientific form with 40 digits after the point.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, middle,
                                           std::chars_format::scientific, 40);
        texts.emplace_back(buffer, written.ptr);
        // Digits in every arrangement, with exponents up to and beyond the range.
        std::string text = random() % 2 ? "-" : "";
        // Up to 29 digits on each side, sometimes a point with no fraction digits, and an optional
        // exponent from -400 to 399. The text may come out as "", "-" or ".".
        const int intDigits = int(random() % 30), fracDigits = int(random() % 30);
        for (int d = 0; d < intDigits; ++d) text.push_back(char('0' + random() % 10));
        if (fracDigits > 0 || random() % 2) text.push_back('.');
        for (int d = 0; d < fracDigits; ++d) text.push_back(char('0' + random() % 10));
        if (random() % 2) text += "e" + std::to_string(int(random() % 800) - 400);
        texts.push_back(text);
    }
    return texts;
}

// Two absent values agree. NaNs agree on their sign alone, whatever their payload bits. Everything
// else must match bit for bit, so 0 and -0 differ.
bool SameValue(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b) return !a && !b;
    if (std::isnan(*a) || std::isnan(*b))
        return std::isnan(*a) && std::isnan(*b) && std::signbit(*a) == std::signbit(*b);
    return std::bit_cast<uint64_t>(*a) == std::bit_cast<uint64_t>(*b);
}

std::string Show(const std::optional<double>& value) {
    return value ? LibraryShortest(*value) : "none";
}

// Gathers disagreements and shows the first few.
class Disagreements {
  public:
    // Every disagreement is counted, but only the first 20 are kept as text.
    void Add(const std::string& what) {
        if (++count_ <= 20) first_ += what + "\n";
    }
    // Runs when the test's local goes out of scope, turning all of a test's disagreements into one
    // failure.
    ~Disagreements() { EXPECT_EQ(count_, 0u) << "first ones:\n" << first_; }

  private:
    size_t count_ = 0;
    std::string first_;
};

TEST(NumbersAgainstTheCppLibrary, TextsOfNumbers) {
    Disagreements disagreements;
    for (const double value : Doubles()) {
        const std::string shortest = ShortestDecimal(value);
        if (shortest != LibraryShortest(value))
            disagreements.Add("shortest " + LibraryShortest(value) + ": " + shortest);
        // PlainNumberText and ExactNumberText give UTF-16, so they are converted to UTF-8 before
        // comparing with the library forms.
        const std::string plain = Utf16ToUtf8(PlainNumberText(value));
        if (plain != LibraryPlainNumberText(value))
            disagreements.Add("plain " + LibraryShortest(value) + ": " + plain + " instead of " +
                              LibraryPlainNumberText(value));
        const std::string exact = Utf16ToUtf8(ExactNumberText(value));
        if (exact != LibraryExactNumberText(value))
            disagreements.Add("exact " + LibraryShortest(value) + ": " + exact + " instead of " +
                              LibraryExactNumberText(value));
    }
}

TEST(NumbersAgainstTheCppLibrary, DecimalTextsRead) {
    Disagreements disagreements;
    for (const std::string& text : DecimalTexts()) {
        // Every text is read by both, malformed ones included, and the results must agree as
        // SameValue defines it.
        const std::optional<double> ours = ParseDecimal(text), theirs = LibraryParseDecimal(text);
        if (!SameValue(ours, theirs))
            disagreements.Add("\"" + text + "\": " + Show(ours) + " instead of " + Show(theirs));
    }
}

}  // namespace
}  // namespace kobri
