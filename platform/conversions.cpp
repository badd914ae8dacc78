#include "platform/conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/script_error.h"

namespace kobri {

namespace {

bool IsIgnoredBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigitOfBase(char16_t c, int base) {
    if (base == 8) return c >= u'0' && c <= u'7';
    if (c >= u'0' && c <= u'9') return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return c - u'A' + 10;
}

double ReadRadix(const std::u16string& s, size_t pos, int base) {
    double value = 0;
    for (; pos < s.size() && IsDigitOfBase(s[pos], base); ++pos) {
        value = value * base + DigitValue(s[pos]);
        if (std::isinf(value)) throw ScriptError::Overflow();
    }
    return value;
}

// Whether decimal text that no double can hold is too large for one (else
// too close to zero): the power of ten of its first significant digit.
bool IsBeyondLargestDouble(std::string_view s) {
    size_t i = 0;
    const auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    const size_t intStart = i;
    while (digit(i)) ++i;
    const size_t intEnd = i;
    int64_t magnitude = -1;
    bool found = false;
    for (size_t k = intStart; k < intEnd && !found; ++k)
        if (s[k] != '0') magnitude = static_cast<int64_t>(intEnd - k) - 1, found = true;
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
        // Saturates long before it could overflow; the sign is all that counts.
        for (; digit(i); ++i) exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1 << 30);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude >= 0;
}

double RoundHalfEven(double value) {
    // rint follows the current rounding mode, which is round-to-nearest-even
    // unless someone changed it; nearbyint makes no exception noise.
    return std::nearbyint(value);
}

template <typename T>
T RoundInto(double value) {
    if (std::isnan(value)) throw ScriptError::Overflow();
    const double r = RoundHalfEven(value);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        throw ScriptError::Overflow();
    return static_cast<T>(r);
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view ascii) {
    const bool negative = !ascii.empty() && ascii[0] == '-';
    if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+')) ascii.remove_prefix(1);
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        if (IsBeyondLargestDouble(ascii)) return std::nullopt;
        value = 0;  // closer to zero than any double: reads as zero
    }
    return negative ? -value : value;
}

double ReadNumber(std::u16string_view text) {
    return ReadWholeNumber(text).value;
}

NumberRead ReadWholeNumber(std::u16string_view text) {
    std::u16string s;
    s.reserve(text.size());
    for (char16_t c : text)
        if (!IsIgnoredBlank(c)) s.push_back(c);

    if (s.size() >= 2 && s[0] == u'&') {
        const int base = s[1] == u'H' || s[1] == u'h' ? 16 : s[1] == u'O' || s[1] == u'o' ? 8 : 0;
        if (base == 0) return {};
        size_t end = 2;
        while (end < s.size() && IsDigitOfBase(s[end], base)) ++end;
        return {ReadRadix(s, 2, base), end > 2 && end == s.size()};
    }

    // Collect the longest prefix of the form [sign] digits [. digits] [exp].
    std::string ascii;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
    bool anyDigit = false;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        ascii.push_back(static_cast<char>(s[i++]));
        anyDigit = true;
    }
    if (i < s.size() && s[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            ascii.push_back(static_cast<char>(s[i++]));
            anyDigit = true;
        }
    }
    if (!anyDigit) return {};
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.push_back(static_cast<char>(s[j++]));
        bool expDigit = false;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            exponent.push_back(static_cast<char>(s[j++]));
            expDigit = true;
        }
        if (expDigit) {
            ascii += exponent;
            i = j;
        }
    }
    const std::optional<double> value = ParseDecimal(ascii);
    if (!value) throw ScriptError::Overflow();
    return {*value, i == s.size()};
}

int16_t ToInt16(double value) {
    return RoundInto<int16_t>(value);
}
int32_t ToInt32(double value) {
    return RoundInto<int32_t>(value);
}
uint8_t ToUInt8(double value) {
    return RoundInto<uint8_t>(value);
}

std::u16string PlainNumberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    std::to_chars_result written;
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    } else {
        // As printf's "%.15G": 15 significant digits, an exponent when the
        // value is very large or small.
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    }
    std::u16string out;
    for (const char* p = buffer; p != written.ptr; ++p)
        out.push_back(*p == 'e' ? u'E' : static_cast<char16_t>(*p));
    return out;
}

std::u16string NumberText(double value) {
    std::u16string plain = PlainNumberText(value);
    if (plain.empty() || plain[0] != u'-') plain.insert(plain.begin(), u' ');
    return plain;
}

std::u16string ExactNumberText(double value) {
    std::u16string text = NumberText(value);
    const std::string ascii(text.begin() + (text[0] == u' ' ? 1 : 0), text.end());
    if (ParseDecimal(ascii) == value) return text;
    if (value == 0) value = 0;
    char buffer[64];
    // The shortest text that reads back to exactly this value.
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(value < 0 ? u"" : u" ");
    for (const char* p = buffer; p != written.ptr; ++p) text.push_back(static_cast<char16_t>(*p));
    return text;
}

std::u16string ReplaceFirst(std::u16string_view text, std::u16string_view find,
                            std::u16string_view replacement) {
    std::u16string out(text);
    if (find.empty()) return out;
    const size_t pos = out.find(find);
    if (pos != std::u16string::npos) out.replace(pos, find.size(), replacement);
    return out;
}

}  // namespace kobri
