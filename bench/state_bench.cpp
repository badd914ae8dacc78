// Snapshot and restore of the whole player state, with the demo game's
// background and sprite loaded: what a route explorer or a checker pays for
// every branch it tries. Goal: a restore into an existing player in 1 ms or
// less.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "platform/bmp_decoder.h"
#include "platform/fixed_font_engine.h"
#include "tools/headless/headless_game.h"

namespace {

using namespace kobri;

// The demo up to its third page: the sky behind, the girl's sprite drawn,
// text on the page.
struct DemoAtThirdPage {
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    HeadlessGame game{
        {KOBRI_SOURCE_DIR "/examples/demo", std::nullopt, std::nullopt}, fonts, pictures};
    RunOutcome outcome;
    DemoAtThirdPage() {
        game.host.QueueKey(13);
        game.host.QueueKey(13);
        outcome = game.Run();
    }
    bool Ready() {
        const GraphicsState& g = game.player().graphics;
        return outcome.end == "waiting" && g.ImageBuffer.loadedPicture() &&
               g.SpliteBuffer.loadedPicture();
    }
    // Drawing that a run going on from here would do: the screen, the
    // composed page and the look-back page get pixels of their own again.
    void DrawOn() {
        GraphicsState& g = game.player().graphics;
        for (Surface* s : {&g.Fore, &g.TextBuffer, &g.LastDispImage[2]}) s->SetPixel(1, 1, 0);
        game.player().flags.Flag[1] += 1;
    }
};

void BM_RestoreDemoState(benchmark::State& state) {
    DemoAtThirdPage demo;
    if (!demo.Ready()) {
        state.SkipWithError(("the demo did not reach its third page: " + demo.outcome.end).c_str());
        return;
    }
    const PlayerState snapshot = demo.game.player().Snapshot();
    for (auto _ : state) {
        state.PauseTiming();
        demo.DrawOn();
        state.ResumeTiming();
        demo.game.player().Restore(snapshot);
    }
}
BENCHMARK(BM_RestoreDemoState)->Unit(benchmark::kMicrosecond);

void BM_SnapshotDemoState(benchmark::State& state) {
    DemoAtThirdPage demo;
    if (!demo.Ready()) {
        state.SkipWithError(("the demo did not reach its third page: " + demo.outcome.end).c_str());
        return;
    }
    for (auto _ : state) {
        PlayerState snapshot = demo.game.player().Snapshot();
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_SnapshotDemoState)->Unit(benchmark::kMicrosecond);

}  // namespace
