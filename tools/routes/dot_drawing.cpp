/*
 * Runs Graphviz's dot as a child process and reads back the SVG it wrote. Every way this can fail
 * becomes a reason in missingReason rather than an exception. The child is spawned with its output
 * silenced, then polled until it exits or the time limit passes.
 */
#include "tools/routes/dot_drawing.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

extern char** environ;

namespace kobri::routes {

HtmlGraph DrawWithDot(const std::string& dotFile, const std::string& svgFile, int timeoutMs) {
    HtmlGraph graph;
    std::vector<std::string> args = {"dot", "-Tsvg", dotFile, "-o", svgFile};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive until the spawn has used them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // dot's own messages (font warnings) stay out of our output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, which is
    // why ENOENT is tested on its result.
    const int spawned = posix_spawnp(&pid, "dot", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        graph.missingReason = spawned == ENOENT ? "Graphviz's dot was not found"
                                                : "Graphviz's dot could not be started";
        return graph;
    }

    // Polled, not waited for, so that a layout that takes too long can be
    // stopped; the poll sleeps between looks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        // With WNOHANG, waitpid returns 0 while dot still runs; an EINTR is treated the same way
        // and the poll goes on.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            graph.missingReason = "Graphviz's dot was lost";
            return graph;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // The killed child is reaped with a blocking wait, so no zombie is left behind.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            graph.missingReason = "Graphviz's dot took longer than " +
                                  std::to_string(timeoutMs / 1000) + " s to draw it";
            return graph;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Being killed by a signal and exiting with a non-zero status both count as failure, even if
    // part of the file was written.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        graph.missingReason = "Graphviz's dot failed to draw it";
        return graph;
    }
    std::ifstream in(svgFile, std::ios::binary);
    if (!in) {
        graph.missingReason = "Graphviz's dot wrote no picture";
        return graph;
    }
    graph.svg = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return graph;
}

}  // namespace kobri::routes
