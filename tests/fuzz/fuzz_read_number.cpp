// ReadNumber on any text, with the integer conversions and NumberText on
// whatever it reads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/script_error.h"

namespace {

using namespace kobri;

void Check(bool condition) {
    if (!condition) std::abort();
}

template <typename Convert, typename T>
void CheckConversion(Convert convert, double value, T low, T high) {
    try {
        const auto converted = convert(value);
        Check(converted >= low && converted <= high);
        Check(std::fabs(converted - value) <= 0.5);
    } catch (const ScriptError& e) {
        Check(e.kind() == ErrorKind::Overflow);
        Check(std::nearbyint(value) < low || std::nearbyint(value) > high);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    double value = 0;
    try {
        value = ReadNumber(text);
    } catch (const ScriptError& e) {
        // Only a value beyond the double range may fail.
        Check(e.kind() == ErrorKind::Overflow);
        return 0;
    }
    Check(std::isfinite(value));

    // Blanks anywhere are ignored.
    std::u16string spaced = text;
    spaced.insert(size % (text.size() + 1), u" \t");
    Check(ReadNumber(spaced) == value);

    CheckConversion(ToInt16, value, INT16_MIN, INT16_MAX);
    CheckConversion(ToInt32, value, INT32_MIN, INT32_MAX);
    CheckConversion(ToUInt8, value, 0, UINT8_MAX);

    // NumberText reads back as the same value, to its 15 significant digits.
    const std::u16string written = NumberText(value);
    Check(!written.empty() && (written[0] == u' ') == !(value < 0));
    const double back = ReadNumber(written);
    Check(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-14);
    return 0;
}
