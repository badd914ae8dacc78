// The audio-file reader and the media-command splitter on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/media_commands.h"
#include "platform/audio/media_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A length is checked only when ReadMediaInfo returns a value, and a negative one aborts the
    // run.
    if (const auto info = kobri::ReadMediaInfo(bytes))
        if (info->lengthMs < 0) std::abort();
    std::vector<std::string> words;
    // The words come from the input, so together they may not hold more bytes than it does.
    if (kobri::SplitMediaCommand(bytes, words)) {
        size_t total = 0;
        for (const std::string& w : words) total += w.size();
        if (total > size) std::abort();
    }
    return 0;
}
