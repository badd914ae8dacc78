#include "binder/signal_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace kobri::binder {

namespace {

constexpr int kSlots = 8;
constexpr size_t kMaxPath = 4096;

// One registered path. A handler may run on any thread at any moment, so a
// slot is changed like a sequence lock: its count is odd while the path
// changes, and a handler that sees the count odd or changed skips it.
struct Slot {
    std::atomic<bool> taken{false};  // by a RemovedOnSignal
    std::atomic<unsigned> sequence{0};
    std::atomic<int> what{-1};  // a RemovedOnSignal::What, -1 for nothing
    std::array<std::atomic<char>, kMaxPath> path{};
};

// A signal handler reaches nothing but global state.
Slot gSlots[kSlots];

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Publish(Slot& slot, const std::string& path, int what) {
    slot.sequence.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i <= path.size(); ++i)
        slot.path[i].store(i < path.size() ? path[i] : '\0', std::memory_order_relaxed);
    slot.what.store(what, std::memory_order_relaxed);
    slot.sequence.fetch_add(1, std::memory_order_release);
}

// The layout the kernel hands out entries in.
struct LinuxDirent64 {
    uint64_t inode;
    int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

// Only system calls from here on: no memory is allocated, no lock taken.
void RemoveFilesIn(int folder) {
    alignas(LinuxDirent64) char buffer[4096];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (got <= 0) return;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(buffer + at);
            at += entry->length;
            if (entry->type == DT_DIR) continue;  // also "." and ".."
            ::unlinkat(folder, entry->name, 0);
        }
    }
}

void Remove(const char* path, int what) {
    if (what == static_cast<int>(RemovedOnSignal::What::File)) {
        ::unlink(path);
        return;
    }
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    RemoveFilesIn(folder);
    ::close(folder);
    if (what == static_cast<int>(RemovedOnSignal::What::Folder)) ::rmdir(path);
}

extern "C" void OnStopSignal(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : gSlots) {
        const unsigned before = slot.sequence.load(std::memory_order_acquire);
        if (before & 1) continue;
        const int what = slot.what.load(std::memory_order_relaxed);
        char path[kMaxPath];
        for (size_t i = 0; i < kMaxPath; ++i) {
            path[i] = slot.path[i].load(std::memory_order_relaxed);
            if (path[i] == '\0') break;
        }
        std::atomic_thread_fence(std::memory_order_acquire);
        if (what < 0 || slot.sequence.load(std::memory_order_relaxed) != before) continue;
        path[kMaxPath - 1] = '\0';
        Remove(path, what);
    }
    // SA_RESETHAND has given the signal its default action back; it is
    // blocked while this runs and ends the program when this returns.
    ::raise(signal);
    errno = savedErrno;
}

}  // namespace

void CleanUpOnSignals() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kHandledSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kHandledSignals) {
        struct sigaction old = {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, What what) {
    if (path.size() >= kMaxPath) return;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!gSlots[i].taken.compare_exchange_strong(expected, true)) continue;
        slot_ = i;
        Publish(gSlots[i], path, static_cast<int>(what));
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal() {
    if (slot_ < 0) return;
    Publish(gSlots[slot_], std::string(), -1);
    gSlots[slot_].taken.store(false);
}

}  // namespace kobri::binder
