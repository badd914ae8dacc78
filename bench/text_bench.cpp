// Text output speed on the test host: characters laid out and drawn per
// second, page-full clears included (SkipMode keeps the page waits from
// waiting).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_player.h"
#include "player/text/kinsoku.h"
#include "player/text/text_output.h"

namespace {

using namespace kobri;

struct TextBenchPlayer : bench::BenchPlayer {
    explicit TextBenchPlayer(bool paint) : BenchPlayer(paint) {
        player->input.SkipMode = 1;
        player->graphics.ScreenWidth = 648;
        player->graphics.ScreenHeight = 488;
        SetKinsoku(*player, u"。、」", u"「", 1);
    }
};

// One 60-character line of Japanese text with line-break sets in use;
// range(0) = 1 also paints the glyph boxes.
void BM_OutputTextLine(benchmark::State& state) {
    TextBenchPlayer b(state.range(0) != 0);
    std::u16string line;
    while (line.size() < 60) line += u"「吾輩は猫である。名前はまだ無い。」どこで生れたか、";
    line.resize(60);
    for (auto _ : state) {
        OutputText(*b.player, line);
        if (b.fonts.prints.size() > 100000) b.fonts.prints.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_OutputTextLine)->Arg(0)->Arg(1);

}  // namespace
