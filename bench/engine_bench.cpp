// Engine speed: label jumps over a full table and dispatch throughput.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_player.h"
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"

namespace {

using namespace kobri;

using bench::BenchPlayer;

// Every label jump scans all 5001 executable entries; the label sits at the
// end so that no early match hides the cost.
void BM_LabelJumpFullTable(benchmark::State& state) {
    BenchPlayer b;
    auto& lines = b.player->script.ScriptLines;
    for (int i = 0; i <= kLastExecutableLine; ++i)
        lines[i] = u"ordinary text line number " + std::u16string(1, u'0' + i % 10);
    lines[4999] = u"//target 10001";
    for (auto _ : state) {
        JumpTo(*b.player, 10001);
        benchmark::DoNotOptimize(b.player->script.CurrentLine);
    }
    state.SetItemsProcessed(state.iterations() * (kLastExecutableLine + 1));
}
BENCHMARK(BM_LabelJumpFullTable);

// A mix of comments, commands that find their keyword early and late, and
// lines without any keyword.
void BM_DispatchMixedLines(benchmark::State& state) {
    BenchPlayer b;
    const std::vector<std::u16string> mix = {
        u"// a comment line",
        u"<Locate:100:200:>",
        u"<SetKinsoku:。、:「:0:>",
        u"<StepText:0:>",
        u"<SetCaption:Chapter one:>",
        u"<Misspelt Keyword:1:>",
        u"",
        u"<SetCharSpace:1:2:>",
        u"<SetSelectPos:20:20:3:>",
        u"<AutoPTO:0:>",
    };
    for (auto _ : state) {
        for (const auto& line : mix) DispatchLine(*b.player, line);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mix.size()));
}
BENCHMARK(BM_DispatchMixedLines);

}  // namespace

BENCHMARK_MAIN();
