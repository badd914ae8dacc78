// The player through the real Qt host (offscreen platform): a 4998-line text
// script in skip mode, the way a reader skips through read text. Goal: the
// whole script in under 0.25 seconds. (x11_player_bench.cpp skips the same
// script in a real window.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/skip_script.h"
#include "platform/qt/qt_services.h"
#include "player/engine/player.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"

namespace {

using namespace kobri;

struct ScriptEnded {};

// The Qt host, except that the end of the script returns to the benchmark
// instead of ending the process.
class BenchHost : public QtHost {
  public:
    using QtHost::QtHost;
    [[noreturn]] void EndProcess(EndReason) override { throw ScriptEnded{}; }
};

const int kLines = bench::SkipScriptLines();

void BM_SkipThroughTextScript(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "kobri-skip-bench";
    std::filesystem::create_directories(folder);
    int64_t characters = 0;
    std::ofstream(folder / "top.txt", std::ios::binary)
        << bench::SkipScript(kLines, characters, false);

    for (auto _ : state) {
        auto fonts = CreateQtFontEngine();
        auto pictures = CreateQtPictureDecoder();
        Form2 window;
        BenchHost host(window, *fonts, *pictures);
        ResourcePaths paths;
        paths.appFolder = folder.string();
        paths.windowsFolder = folder.string();
        Player player(host, paths);
        player.startup.scriptName = u"top.txt";
        player.input.SkipMode = 1;
        window.show();
        try {
            player.RunGameWindow();
        } catch (const ScriptEnded&) {
        }
    }
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(kLines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["characters_per_second"] = benchmark::Counter(
        static_cast<double>(characters) * state.iterations(), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SkipThroughTextScript)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
