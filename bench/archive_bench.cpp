// Binding and fetching against the system's own copy tools, measured in one
// run: binding 200 MB of files against cat of the same files into one file,
// and fetching a 50 MB stored file against cp of a 50 MB file. Prints the
// two ratios at the end (goal: at most 1.5 each).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

void BM_Bind200MB(benchmark::State& state) {
    Workspace& w = Work();
    const std::string out = w.dir + "/bound";
    Quiet quiet;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(out);
        std::vector<std::string> list = w.files;
        state.ResumeTiming();
        if (!binder::BindFiles(list, out, w.dir, w.dir, quiet)) std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles *
                            static_cast<int64_t>(kFileSize));
}

void BM_Cat200MB(benchmark::State& state) {
    Workspace& w = Work();
    const std::string out = w.dir + "/catted";
    std::vector<std::string> args = {"cat"};
    args.insert(args.end(), w.files.begin(), w.files.end());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
        Run(args, out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles *
                            static_cast<int64_t>(kFileSize));
}

void BM_Fetch50MB(benchmark::State& state) {
    Workspace& w = Work();
    bench::BenchPlayer b;
    b.player->paths.ownProgramFile = w.game;
    b.player->paths.playerImageSize = w.imageSize;
    b.player->startup.BoundMode = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(FetchTempFile(*b.player));
        state.ResumeTiming();
        FetchResource(*b.player, u"big.bin");
    }
    if (fs::file_size(FetchTempFile(*b.player)) != kFetchSize) std::abort();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kFetchSize));
}

void BM_Cp50MB(benchmark::State& state) {
    Workspace& w = Work();
    const std::string out = w.dir + "/copied";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
        Run({"cp", w.big, out}, "");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kFetchSize));
}

BENCHMARK(BM_Bind200MB)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_Cat200MB)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_Fetch50MB)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_Cp50MB)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names carry suffixes such as "/min_time:3.000".
    auto time = [&](const std::string& name) {
        for (const auto& [key, value] : reporter.ms)
            if (key.rfind(name, 0) == 0) return value;
        return 0.0;
    };
    auto ratio = [&](const char* ours, const char* theirs) {
        if (time(ours) <= 0 || time(theirs) <= 0) return;
        std::printf("%s / %s = %.2f (goal: at most 1.5)\n", ours, theirs, time(ours) / time(theirs));
    };
    ratio("BM_Bind200MB", "BM_Cat200MB");
    ratio("BM_Fetch50MB", "BM_Cp50MB");
    benchmark::Shutdown();
    return 0;
}
