// The real player in a real X window, as a reader runs it: KOBRI copied
// into a game folder beside its top.txt and started there, driven with
// xdotool. Run it under an X server, e.g. `xvfb-run -a kobri_x11_bench`;
// KOBRI_BENCH_PLAYER names another KOBRI to measure (an older build).
//
// - BM_SkipInWindow: the 4998-line script of qt_skip_bench.cpp, skipped
//   with Shift held from the first page wait; the time from the Shift press
//   to the player's exit. Goal: under 0.5 seconds.
// - BM_TypewriterInWindow: CPU time per typed character of the player and
//   of the X server (a typed line against the same line shown at once),
//   and the player's CPU clock ticks over 10 seconds at a page wait. Goal:
//   0 ticks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/skip_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string PlayerProgram() {
    const char* named = std::getenv("KOBRI_BENCH_PLAYER");
    return named ? named : KOBRI_PLAYER_PROGRAM;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const std::string& outPath = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Runs a tool to its end; its standard output, or "" when it failed.
std::string RunTool(const std::vector<std::string>& args, const std::string& outPath) {
    const pid_t pid = Spawn(args, {}, outPath);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "";
    std::ifstream in(outPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.empty() ? " " : text;
}

// User plus system CPU time of a process so far, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');
    if (name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14, 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// The X server this benchmark talks to, found by its display number.
pid_t XServer() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return -1;
    const std::string wanted = std::string(display).substr(0, std::string(display).find('.'));
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        std::istringstream words(cmdline);
        for (std::string a; std::getline(words, a, '\0');) args.push_back(a);
        if (args.size() > 1 && fs::path(args[0]).filename().string().find("X") == 0)
            for (const std::string& a : args)
                if (a == wanted) return static_cast<pid_t>(std::stol(pid));
    }
    return -1;
}

// A game folder with a copy of the player and its first script.
struct Game {
    fs::path folder;
    explicit Game(const std::string& script) {
        std::string pattern = (fs::temp_directory_path() / "kobri-x11-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fs::copy_file(PlayerProgram(), folder / "KOBRI");
        std::ofstream(folder / "top.txt", std::ios::binary) << script;
    }
    ~Game() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// One run of the player in its window.
class Reader {
  public:
    explicit Reader(const Game& game) : game_(game) {
        pid_ = Spawn({(game.folder / "KOBRI").string()},
                     {"KOBRI_WINDOWS_DIR=" + (game.folder / "windows").string(),
                      "SDL_AUDIODRIVER=dummy", "QT_QPA_PLATFORM=xcb"});
        if (pid_ < 0) return;
        const std::string found = RunTool({"timeout", "30", "xdotool", "search", "--sync",
                                           "--onlyvisible", "--pid", std::to_string(pid_)},
                                          (game.folder / "window.txt").string());
        window_ = found.substr(0, found.find('\n'));
    }
    ~Reader() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ok() const { return pid_ > 0 && !window_.empty() && window_ != " "; }
    pid_t pid() const { return pid_; }

    // Waits until the player has used no CPU for a while: it sleeps at a
    // wait for the reader.
    void WaitUntilIdle(Clock::duration atLeast = 0s) {
        const Clock::time_point earliest = Clock::now() + atLeast;
        long last = CpuTicks(pid_);
        for (int quiet = 0; quiet < 3 || Clock::now() < earliest;) {
            std::this_thread::sleep_for(100ms);
            const long now = CpuTicks(pid_);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
    }
    void Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        RunTool(args, (game_.folder / "xdotool.txt").string());
    }
    void Focus() { Xdotool({"windowfocus", "--sync", window_}); }
    // Waits for the player's exit; its CPU time in seconds, -1 when it did
    // not exit by itself within a minute.
    double WaitForExit() {
        std::mutex mutex;
        std::condition_variable exited;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!exited.wait_for(lock, 60s, [&] { return done; })) kill(pid_, SIGKILL);
        });
        int status = 0;
        rusage usage{};
        const pid_t waited = wait4(pid_, &status, 0, &usage);
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        exited.notify_one();
        watchdog.join();
        if (waited != pid_) return -1;
        ended_ = true;
        if (!WIFEXITED(status)) return -1;
        auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

  private:
    const Game& game_;
    pid_t pid_ = -1;
    std::string window_;
    bool ended_ = false;
};

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs an X server: run under xvfb-run -a");
    return false;
}

void BM_SkipInWindow(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    int64_t characters = 0;
    const Game game(kobri::bench::SkipScript(kobri::bench::SkipScriptLines(), characters, true));
    const pid_t xServer = XServer();
    double playerCpu = 0, xServerCpu = 0;
    for (auto _ : state) {
        Reader reader(game);
        if (!reader.ok()) {
            state.SkipWithError("the player's window did not show");
            return;
        }
        reader.WaitUntilIdle();
        reader.Focus();
        const long before = CpuTicks(reader.pid()), xBefore = CpuTicks(xServer);
        const Clock::time_point pressed = Clock::now();
        reader.Xdotool({"keydown", "shift"});
        const double cpu = reader.WaitForExit();
        const std::chrono::duration<double> took = Clock::now() - pressed;
        const long xAfter = CpuTicks(xServer);
        reader.Xdotool({"keyup", "shift"});
        if (cpu < 0) {
            state.SkipWithError("the player did not end by itself");
            return;
        }
        state.SetIterationTime(took.count());
        const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        playerCpu += cpu - static_cast<double>(before) * tick;
        if (xServer > 0) xServerCpu += static_cast<double>(xAfter - xBefore) * tick;
    }
    // CPU seconds from the Shift press to the end, per run: the player's and
    // the X server's (which receives what the window paints).
    const double runs = static_cast<double>(state.iterations());
    state.counters["player_cpu_s"] = playerCpu / runs;
    state.counters["x_server_cpu_s"] = xServer > 0 ? xServerCpu / runs : -1;
    state.counters["lines"] = kobri::bench::SkipScriptLines();
}
BENCHMARK(BM_SkipInWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_TypewriterInWindow(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    constexpr int kCharacters = 300;
    std::u16string text;
    for (int i = 0; i < kCharacters; ++i) text += u"吾輩は猫である。名前はまだ無い。"[i % 16];
    const std::string line = kobri::Utf16ToUtf8(text);
    const Game typed("<StepText:1:>\r\n" + line + "\r\n<END>\r\n");
    const Game shown(line + "\r\n<END>\r\n");
    const pid_t xServer = XServer();

    // The player's CPU and the X server's ticks for one run: started, the
    // line on screen, a key, the end.
    auto run = [&](const Game& game, bool typing, long& xTicks, long* idleTicks) {
        Reader reader(game);
        if (!reader.ok()) return -1.0;
        const long xBefore = xServer > 0 ? CpuTicks(xServer) : 0;
        // Typing takes 49 ms a character.
        reader.WaitUntilIdle(typing ? std::chrono::milliseconds(49 * kCharacters) : 0ms);
        xTicks = xServer > 0 ? CpuTicks(xServer) - xBefore : 0;
        if (idleTicks) {
            const long before = CpuTicks(reader.pid());
            std::this_thread::sleep_for(10s);
            *idleTicks = CpuTicks(reader.pid()) - before;
        }
        reader.Focus();
        reader.Xdotool({"key", "Return"});
        return reader.WaitForExit();
    };
    for (auto _ : state) {
        long xTyped = 0, xShown = 0, idle = 0;
        const double cpuTyped = run(typed, true, xTyped, &idle);
        const double cpuShown = run(shown, false, xShown, nullptr);
        if (cpuTyped < 0 || cpuShown < 0) {
            state.SkipWithError("the player did not run to its end");
            return;
        }
        const double tick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
        state.counters["player_us_per_char"] = (cpuTyped - cpuShown) / kCharacters * 1e6;
        state.counters["x_server_us_per_char"] =
            xServer > 0 ? static_cast<double>(xTyped - xShown) * tick / kCharacters * 1e6 : -1;
        state.counters["idle_ticks_10s"] = static_cast<double>(idle);
    }
}
BENCHMARK(BM_TypewriterInWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
