#include "platform/conversions.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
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
    // Exact, and the same in every build whatever the process locale. Text
    // beyond the double range reads as infinity and text closer to zero than
    // any double as 0, both without an error; only the words "inf" and
    // "infinity" may give an infinity.
    const fast_float::from_chars_result read =
        fast_float::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (read.ec == std::errc() && std::isinf(value)) {
        const std::string_view magnitude = ascii.substr(ascii.starts_with('-') ? 1 : 0);
        if (!magnitude.starts_with('i') && !magnitude.starts_with('I')) return std::nullopt;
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

std::string ShortestDecimal(double value) {
    // fmt writes the shortest digits that read back to the value (the
    // closest of them to it) in a layout of its own; take its digits and
    // lay them out again.
    const std::string written = fmt::format("{}", value);
    if (!std::isfinite(value)) return written;  // "inf", "-inf", "nan", "-nan"
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const size_t e = std::min(written.find('e'), written.size());
    const std::string_view mantissa =
        std::string_view(written).substr(sign.size(), e - sign.size());
    int exponent = 0;
    for (size_t k = e + 1; k < written.size(); ++k)
        if (written[k] >= '0' && written[k] <= '9') exponent = exponent * 10 + (written[k] - '0');
    if (written.find("e-") != std::string::npos) exponent = -exponent;
    std::string digits;
    const size_t point = mantissa.find('.');
    exponent += static_cast<int>(point == std::string_view::npos ? mantissa.size() : point) - 1;
    for (const char c : mantissa) {
        if (c == '.') continue;
        if (digits.empty() && c == '0') {
            --exponent;  // a leading zero of "0.00123"
            continue;
        }
        digits.push_back(c);
    }
    while (digits.back() == '0') digits.pop_back();
    // Now value = d.ddd × 10^exponent. Fixed or scientific form, whichever
    // is shorter, fixed when they tie.
    const int n = static_cast<int>(digits.size());
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
    const int fixedLength = exponent >= n - 1 ? exponent + 1
                            : exponent >= 0   ? n + 1
                                              : n + 1 - exponent;
    if (fixedLength <= scientificLength) {
        // A whole number is written with all its digits, exact, not the
        // shortest digits followed by zeros.
        if (exponent >= n - 1) return fmt::format("{:.0f}", value);
        if (exponent >= 0) return sign + digits.insert(exponent + 1, ".");
        return sign + "0." + std::string(-exponent - 1, '0') + digits;
    }
    if (n > 1) digits.insert(1, ".");
    return fmt::format("{}{}e{}{:02}", sign, digits, exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::u16string PlainNumberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    // Integers below 1E15 with all their digits; else as printf's "%.15G":
    // 15 significant digits, an exponent when the value is very large or
    // small, "inf" and "nan" as they are.
    const std::string written = std::nearbyint(value) == value && std::fabs(value) < 1e15
                                    ? fmt::format("{:.0f}", value)
                                    : fmt::format("{:.15g}", value);
    std::u16string out;
    for (const char c : written) out.push_back(c == 'e' ? u'E' : static_cast<char16_t>(c));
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
    text.assign(value < 0 ? u"" : u" ");
    for (const char c : ShortestDecimal(value)) text.push_back(static_cast<char16_t>(c));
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
