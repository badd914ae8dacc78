#include "binder/pending_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "binder/own_temporaries.h"

namespace kobri::binder {

namespace {

// Hidden, and in the same folder as the game, so that the rename never
// crosses file systems.
constexpr std::string_view kTempPrefix = ".kobri-bind-";

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

PendingGame::PendingGame(const std::string& outputPath) : outputPath_(outputPath) {
    struct stat st;
    if (::stat(outputPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw ArchiveFileError::FromErrno(outputPath, EISDIR);
    const std::string folder = FolderOf(outputPath);
    RemoveLeftFiles(folder, kTempPrefix);
    file_ = CreateOwnTemporaryFile(folder, kTempPrefix, outputPath, tempPath_);
    removedOnSignal_ = std::make_unique<RemovedOnSignal>(tempPath_, RemovedOnSignal::What::File);
}

PendingGame::~PendingGame() {
    Discard();
}

PendingGame::PendingGame(PendingGame&& other) noexcept
    : outputPath_(std::move(other.outputPath_)),
      tempPath_(std::exchange(other.tempPath_, std::string())),
      file_(std::move(other.file_)),
      removedOnSignal_(std::move(other.removedOnSignal_)) {}

PendingGame& PendingGame::operator=(PendingGame&& other) noexcept {
    if (this != &other) {
        Discard();
        outputPath_ = std::move(other.outputPath_);
        tempPath_ = std::exchange(other.tempPath_, std::string());
        file_ = std::move(other.file_);
        removedOnSignal_ = std::move(other.removedOnSignal_);
    }
    return *this;
}

void PendingGame::Discard() {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    file_.Close();
    removedOnSignal_.reset();
}

void PendingGame::PutInPlace() {
    if (tempPath_.empty()) throw ArchiveFileError::FromErrno(outputPath_, EBADF);
    MakeExecutable(file_);
    // On the disk before it takes the name: after a crash the name holds
    // the old game or the whole new one.
    if (::fsync(file_.fd()) != 0) throw ArchiveFileError::FromErrno(outputPath_, errno);
    if (::rename(tempPath_.c_str(), outputPath_.c_str()) != 0)
        throw ArchiveFileError::FromErrno(outputPath_, errno);
    tempPath_.clear();
    removedOnSignal_.reset();
    file_.Close();
    // The new name itself made durable; the game is complete either way.
    const int folder = ::open(FolderOf(outputPath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace kobri::binder
