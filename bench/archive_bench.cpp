// Binding and fetching against the system's own copy tools, measured in one
// run: binding 200 MB of files against cat of the same files into one file,
// and fetching a 50 MB stored file against cp of a 50 MB file, each pair
// timed in turn repetition by repetition. Prints the two median ratios at
// the end (goal: at most 1.5 each).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_player.h"
#include "binder/bind_files.h"
#include "player/resources/fetch_resource.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace kobri;

constexpr int kFiles = 20;
constexpr size_t kFileSize = 10u << 20;  // 20 x 10 MB = 200 MB
constexpr size_t kFetchSize = 50u << 20;

struct Quiet : binder::BuildView {
    void LogLine(const std::string&) override {}
    binder::StepAnswer AskAboutFailure(const std::string& d, const std::string& c) override {
        std::fprintf(stderr, "bind failed: %s %s\n", d.c_str(), c.c_str());
        std::abort();
    }
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "bind refused: %s\n", text.c_str());
        std::abort();
    }
};

void WriteFile(const std::string& path, size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files, made once per run in a temporary folder.
struct Workspace {
    std::string dir;
    std::vector<std::string> files;  // the 200 MB, then top.txt
    std::string big;                 // a 50 MB file
    std::string game;                // a bound game storing big as big.bin
    int64_t imageSize = 0;

    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "kobri-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
#ifdef KOBRI_PLAYER_LIB
        fs::copy_file(KOBRI_PLAYER_LIB, dir + "/KOBRI.lib");
#else
        WriteFile(dir + "/KOBRI.lib", 75264, 99);
#endif
        imageSize = static_cast<int64_t>(fs::file_size(dir + "/KOBRI.lib"));
        for (int i = 0; i < kFiles; ++i) {
            files.push_back(dir + "/data" + std::to_string(i) + ".bin");
            WriteFile(files.back(), kFileSize, static_cast<unsigned>(i));
        }
        files.push_back(dir + "/top.txt");
        WriteFile(files.back(), 2000, 77);
        big = dir + "/big.bin";
        WriteFile(big, kFetchSize, 123);
        game = dir + "/game";
        std::vector<std::string> list = {big, files.back()};
        Quiet quiet;
        binder::BindFiles(list, game, dir, dir, quiet);
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Workspace& Work() {
    static Workspace work;
    return work;
}

// Runs a program with stdout sent to outPath (when given) and waits.
void Run(const std::vector<std::string>& args, const std::string& outPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

// Each repetition times our step and the system tool's in turn (which
// goes first alternates, so neither always meets the other's cache), and
// the ratio is the median over the repetitions' own ratios: a burst of
// load on the machine moves one repetition, not the result.
struct Pair {
    std::function<void()> prepare;  // untimed: removes what the last run wrote
    std::function<void()> ours;
    std::function<void()> theirs;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double TimeMs(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void RunPair(benchmark::State& state, const Pair& pair, int64_t bytes) {
    std::vector<double> ours, theirs, ratios;
    for (auto _ : state) {
        pair.prepare();
        double a = 0, b = 0;
        if (ours.size() % 2 == 0) {
            a = TimeMs(pair.ours);
            b = TimeMs(pair.theirs);
        } else {
            b = TimeMs(pair.theirs);
            a = TimeMs(pair.ours);
        }
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
        state.SetIterationTime(a / 1000);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["ours_ms"] = Median(ours);
    state.counters["theirs_ms"] = Median(theirs);
    state.counters["ratio"] = Median(ratios);
}

// Binding 200 MB against cat of the same files into one file.
void BM_BindAgainstCat(benchmark::State& state) {
    Workspace& w = Work();
    const std::string bound = w.dir + "/bound", catted = w.dir + "/catted";
    std::vector<std::string> cat = {"cat"};
    cat.insert(cat.end(), w.files.begin(), w.files.end());
    Pair pair;
    pair.prepare = [&] {
        fs::remove(bound);
        fs::remove(catted);
    };
    pair.ours = [&] {
        Quiet quiet;
        std::vector<std::string> list = w.files;
        if (!binder::BindFiles(list, bound, w.dir, w.dir, quiet)) std::abort();
    };
    pair.theirs = [&] { Run(cat, catted); };
    RunPair(state, pair, kFiles * static_cast<int64_t>(kFileSize));
}

// Fetching a 50 MB stored file against cp of a 50 MB file.
void BM_FetchAgainstCp(benchmark::State& state) {
    Workspace& w = Work();
    bench::BenchPlayer b;
    b.player->paths.ownProgramFile = w.game;
    b.player->paths.playerImageSize = w.imageSize;
    b.player->startup.BoundMode = 1;
    const std::string copied = w.dir + "/copied";
    Pair pair;
    pair.prepare = [&] {
        fs::remove(FetchTempFile(*b.player));
        fs::remove(copied);
    };
    pair.ours = [&] {
        FetchResource(*b.player, u"big.bin");
        if (fs::file_size(FetchTempFile(*b.player)) != kFetchSize) std::abort();
    };
    pair.theirs = [&] { Run({"cp", w.big, copied}, ""); };
    RunPair(state, pair, static_cast<int64_t>(kFetchSize));
}

BENCHMARK(BM_BindAgainstCat)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_FetchAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

// Keeps each benchmark's median ratio to print at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ratios;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.counters.count("ratio"))
                ratios[run.benchmark_name()] = run.counters.at("ratio");
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ratio] : reporter.ratios)
        std::printf("%s: median ratio %.2f (goal: at most 1.5)\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
