// Play from a line: KOBRI --warp to the demo's last line (effects.txt, its
// <END>, behind the text entry and the menu), from the game's start on the
// virtual clock with the glyphs and pictures of the Qt platform, as the
// player does it. Goal: under 1 s. A line early in the first script for
// comparison.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <stdexcept>

#include "platform/qt/qt_services.h"
#include "tools/warp/warp.h"

namespace {

using namespace kobri;

void WarpToDemoLine(benchmark::State& state, const char* file, int line) {
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    warp::WarpOptions options;
    options.target = {file, line};
    for (auto _ : state) {
        const warp::Warp warped =
            warp::WarpTo(KOBRI_SOURCE_DIR "/examples/demo", options, *fonts, *pictures);
        if (warped.place.line != line) throw std::logic_error("warped elsewhere");
        benchmark::DoNotOptimize(warped.state.flags.Flag[1]);
    }
}

BENCHMARK_CAPTURE(WarpToDemoLine, LastLine, "effects.txt", 44)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WarpToDemoLine, FirstText, "top.txt", 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
