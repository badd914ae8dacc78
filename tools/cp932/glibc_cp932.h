#pragma once
// CP932 through the C library's converter (iconv), the way the player
// converted before it had a table of its own: each call opens a converter,
// bytes it cannot decode (a lead byte cut off at the end too) become U+FFFD
// one byte at a time, and encoding fails on the first character without a
// CP932 form. The table generator, the comparison tests and the benchmark
// use it as the reference; the programs never do.

#include <optional>
#include <string>
#include <string_view>

namespace kobri {

// Whether the C library has a CP932 converter at all; without one the two
// functions below fall back to ASCII and refuse everything else.
bool GlibcHasCp932();
std::u16string GlibcDecodeCp932(std::string_view bytes);
std::optional<std::string> GlibcEncodeCp932(std::u16string_view text);

}  // namespace kobri
