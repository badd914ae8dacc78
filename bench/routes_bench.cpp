// The route explorer on generated games: 12 two-way choices in a row, each
// setting its own flag (4096 routes, one ending), explored completely; goal
// under 30 s (and under 500 MB, measured on the program with
// /usr/bin/time -v). The same 12 choices without flags merge at every
// choice: goal under 1 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_player.h"
#include "bench/route_games.h"
#include "tools/headless/headless_game.h"
#include "tools/routes/route_explorer.h"

namespace {

using namespace kobri;
namespace fs = std::filesystem;

class GameFolder {
  public:
    explicit GameFolder(const std::string& top) {
        std::string pattern = (fs::temp_directory_path() / "kobri-routes-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
        std::ofstream(fs::path(path_) / "top.txt", std::ios::binary) << top;
    }
    ~GameFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Arguments: choices, flags (0/1), menus (0/1); expected routes and merges.
void Explore(benchmark::State& state, size_t routes, size_t merges) {
    const int choices = static_cast<int>(state.range(0));
    const bool flags = state.range(1) != 0, menus = state.range(2) != 0;
    GameFolder folder(bench::ChoiceChainScript(choices, flags, menus));
    FixedFontEngine fonts;
    bench::NoPictures pictures;
    const GameSource source = GameSource::Open(folder.path());
    for (auto _ : state) {
        HeadlessGame game({folder.path(), std::nullopt, std::nullopt}, fonts, pictures);
        const routes::RouteMap map =
            routes::ExploreRoutes(game.player(), source, fonts, pictures, {});
        if (map.routes.size() != routes || map.merges.size() != merges || !map.AllEndWell()) {
            state.SkipWithError("the exploration did not find the expected routes");
            return;
        }
        state.counters["routes"] = static_cast<double>(map.routes.size());
        state.counters["choicePoints"] = static_cast<double>(map.choicePoints.size());
    }
}

void BM_ExploreChoicesWithFlags(benchmark::State& state) {
    Explore(state, size_t{1} << state.range(0), 0);
}
BENCHMARK(BM_ExploreChoicesWithFlags)
    ->Args({12, 1, 0})
    ->Args({12, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ExploreChoicesThatMerge(benchmark::State& state) {
    // Both entries of the last choice reach the ending: two routes; every
    // other choice's second entry joins the next choice point.
    Explore(state, 2, static_cast<size_t>(state.range(0) - 1));
}
BENCHMARK(BM_ExploreChoicesThatMerge)
    ->Args({12, 0, 0})
    ->Args({12, 0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
