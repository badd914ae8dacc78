/*
 * Keeps the bytes of each watched script and reports when any of them differ on disk. Watch stores
 * the file's current content and registers both the file and its folder with the
 * QFileSystemWatcher. Each file or folder signal only restarts the single-shot quiet timer; when
 * it fires, Look rereads every watched file, adds back one that reappeared, and sets the flag that
 * TakeChange returns and clears.
 */
#include "player/windows/script_watcher.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace kobri {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

QString Q(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

ScriptWatcher::ScriptWatcher(int quietMs) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    QObject::connect(&quiet_, &QTimer::timeout, &watcher_, [this] { Look(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &watcher_,
                     [this](const QString&) { Stirred(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &watcher_,
                     [this](const QString&) { Stirred(); });
}

void ScriptWatcher::Watch(const std::string& path) {
    std::error_code ec;
    const std::string absolute = fs::absolute(path, ec).lexically_normal().string();
    // Normalised absolute paths let two spellings of one file share an entry; a path already
    // watched keeps its first bytes, and one that fails to resolve is ignored.
    if (ec || files_.count(absolute)) return;
    files_.emplace(absolute, ReadBytes(absolute));
    watcher_.addPath(Q(absolute));
    watcher_.addPath(Q(fs::path(absolute).parent_path().string()));
}

bool ScriptWatcher::TakeChange() {
    return std::exchange(changed_, false);
}

void ScriptWatcher::Stirred() {
    // Restarted by every event, so that a save made in several steps is
    // read once, when it is complete.
    quiet_.start();
}

void ScriptWatcher::Look() {
    const QStringList watched = watcher_.files();
    for (auto& [path, bytes] : files_) {
        std::optional<std::string> now = ReadBytes(path);
        // A file renamed over the old one is a new file to the system.
        if (now && !watched.contains(Q(path))) watcher_.addPath(Q(path));
        // A missing file reads as nullopt, so its removal and its return each count as a change.
        if (now == bytes) continue;
        bytes = std::move(now);
        changed_ = true;
    }
}

}  // namespace kobri
