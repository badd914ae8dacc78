// The save-file reader on any bytes, and the writer on whatever it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/engine/save_file.h"

namespace {

using namespace kobri;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool HasSurrogate(const std::u16string& text) {
    for (char16_t c : text)
        if (c >= 0xD800 && c <= 0xDFFF) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FlagState first;
    first.Flag.fill(-1.25);
    first.StrFlag.fill(u"old");
    const int read =
        ReadSaveFile(std::string_view(reinterpret_cast<const char*>(data), size), first);
    Check(read >= 0 && read <= kSaveLineCount);

    // Whatever was read is written as a whole file that reads back in full,
    // to the same numbers and texts, and writes the same bytes again.
    const std::string written = FormatSaveFile(first);
    FlagState second;
    Check(ReadSaveFile(written, second) == kSaveLineCount);
    Check(FormatSaveFile(second) == written);
    for (int i = 0; i < kFlagCount; ++i) {
        // Every number reads back as exactly the same double.
        Check(second.Flag[i] == first.Flag[i]);
        // A lone surrogate (from bytes that encode one) has no form in
        // either encoding; the writer puts U+FFFD in its place.
        if (!HasSurrogate(first.StrFlag[i])) Check(second.StrFlag[i] == first.StrFlag[i]);
    }
    return 0;
}
