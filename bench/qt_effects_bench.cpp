// Transitions and the shake through the real Qt host (offscreen platform):
// each effect's wall-clock duration against its nominal duration (frames x
// the kind's frame time), as a ratio. Goal: every ratio within 0.90..1.10.
//
// FrameWait shortens what is left of each frame by 640/648 x 480/488, so a
// host that costs nothing lands a little below 1 (about 0.97 for 20 ms
// frames); "paced" is the duration the engine's pacing asks for, as the
// test host's virtual clock counts it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cmath>

#include "platform/qt/qt_services.h"
#include "player/engine/player.h"
#include "player/graphics/screen_shake.h"
#include "player/graphics/transitions.h"
#include "player/graphics/window_size.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"

namespace {

using namespace kobri;

class CountingHost : public QtHost {
  public:
    using QtHost::QtHost;
    void Present(PixelView fore, const PixelRegion& changed) override {
        ++presents;
        QtHost::Present(fore, changed);
    }
    [[noreturn]] void EndProcess(EndReason) override { std::abort(); }
    int presents = 0;
};

struct Effect {
    int frameMs;
    // The sleep FrameWait asks for per frame at 648 x 488 when drawing
    // costs nothing (the shake's steps also sleep 3 ms inside the frame).
    int pacedMs;
    int framesPerStep;  // presents per paced frame
};

Effect EffectOf(int kind) {
    switch (kind) {
        case 1:
        case 8:
        case 9:
        case 10:
        case 11:
            return {50, 49, 1};
        case 2:
            return {15, 15, 1};
        case 3:
            return {35, 34, 1};
        case 4:
            return {80, 78, 1};
        case 12:  // the shake
            return {45, 44, 2};
        default:  // 5, 6, 7
            return {20, 19, 1};
    }
}

void FillPictures(GraphicsState& g) {
    for (int y = 0; y < g.TextBuffer.height(); ++y)
        for (int x = 0; x < g.TextBuffer.width(); ++x) {
            g.TextBuffer.SetPixel(x, y, 0xFF000000u | (x * 255 / 640) << 16 | (y * 255 / 480) << 8);
            g.Fore.SetPixel(x, y, 0xFF203060u | ((x / 32 + y / 32) % 2) * 0x404040u);
        }
}

// Argument: kinds 1 to 11, and 12 for the sideways shake.
void BM_EffectDuration(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    Form2 window;
    CountingHost host(window, *fonts, *pictures);
    ResourcePaths paths;
    paths.appFolder = "/nonexistent";
    paths.windowsFolder = "/tmp";
    Player player(host, paths);
    window.SetInputSink(&player);
    ChangeWindowSize(player, 640, 480);
    window.show();
    QApplication::processEvents();

    const Effect e = EffectOf(kind);
    double wallMs = 0;
    int frames = 0;
    for (auto _ : state) {
        FillPictures(player.graphics);
        host.presents = 0;
        const auto start = std::chrono::steady_clock::now();
        if (kind == 12)
            ShakeScreen(player, 0, 0);
        else
            RunTransition(player, kind);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000);
        wallMs += took.count();
        frames = host.presents;
    }
    const double runs = static_cast<double>(state.iterations());
    const double steps = static_cast<double>(frames) / e.framesPerStep;
    const double nominal = steps * e.frameMs, paced = steps * e.pacedMs;
    state.counters["frames"] = frames;
    state.counters["nominal_ms"] = nominal;
    state.counters["ratio"] = wallMs / runs / nominal;
    state.counters["ratio_paced"] = wallMs / runs / paced;
}
BENCHMARK(BM_EffectDuration)
    ->DenseRange(1, 12)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
