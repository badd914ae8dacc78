// GetArgument and ExpandVariables on any line, with string flags taken from
// the input, so that references inside flags (and cycles of them) are tried.
//
// Input: UTF-8 lines. The first is the line under test; each further line
// becomes the next string flag (0, 1, 2 ...).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/encoding.h"
#include "platform/script_error.h"
#include "player/engine/dispatcher.h"
#include "player/engine/variables.h"
#include "support/test_player.h"

namespace {

using namespace kobri;

void Check(bool condition) {
    if (!condition) std::abort();
}

Player& SharedPlayer() {
    static testing::TestPlayer* player = new testing::TestPlayer();
    return *player->player;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Player& p = SharedPlayer();
    p.flags = FlagState{};
    // Numeric flags hold negatives, fractions and large values.
    for (int i = 0; i < kFlagCount; ++i) p.flags.Flag[i] = (i - 50) * (i % 3 == 0 ? 0.5 : 1e7);
    p.input.MouseX = 37;
    p.input.MouseY = -2;
    p.input.MouseButton = 1;

    const std::u16string input =
        Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t start = 0, end = input.find(u'\n');
    const std::u16string line = input.substr(0, end);
    for (int i = 0; i < kFlagCount && end != std::u16string::npos; ++i) {
        start = end + 1;
        end = input.find(u'\n', start);
        p.flags.StrFlag[i] = input.substr(start, end == std::u16string::npos ? end : end - start);
    }

    // GetArgument never fails, whatever the line: an argument in the line,
    // and one far past its end.
    for (int k : {0, 1, 10}) (void)GetArgument(p, line, k);

    try {
        const std::u16string expanded = ExpandVariables(p, line);
        if (line.find(u'%') == std::u16string::npos) Check(expanded == line);
        // Growth is bounded even for string flags that double each pass.
        Check(expanded.size() <= 4096 + line.size() + input.size() + 64);
    } catch (const ScriptError& e) {
        Check(e.kind() == ErrorKind::IndexOutOfRange);
    }
    return 0;
}
