#pragma once
// The text script the skipping benchmarks read: 4998 lines of Japanese and
// English sentences, the way a reader skips through text read before.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/encoding.h"

namespace kobri::bench {

// KOBRI_BENCH_LINES overrides the number of lines (for a quick profile).
inline int SkipScriptLines() {
    const char* lines = std::getenv("KOBRI_BENCH_LINES");
    return lines ? std::atoi(lines) : 4998;
}

// The script, lines lines ending in CR LF; characters counts what they
// print. A reader's game lets the skip key work through its first line
// (<EnableMessageSkip:1:>), which prints nothing; text fills the rest.
// (The player's own end follows a script of up to 4998 lines; a longer one
// leaves the window idle after its last line.)
inline std::string SkipScript(int lines, int64_t& characters, bool skipKeyEnabled) {
    const std::u16string sentences[] = {
        u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。",
        u"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
        u"The quick brown fox jumps over the lazy dog, again and again.",
    };
    std::string script = skipKeyEnabled ? "<EnableMessageSkip:1:>\r\n" : "";
    characters = 0;
    for (int i = skipKeyEnabled ? 1 : 0; i < lines; ++i) {
        const std::u16string& line = sentences[i % 3];
        characters += static_cast<int64_t>(line.size());
        script += Utf16ToUtf8(line) + "\r\n";
    }
    return script;
}

}  // namespace kobri::bench
