#pragma once
// The game program being written. It is written under a temporary name
// beside its final one and takes that name only when it is complete: a full
// disk, a stop or a second build of the same game never leaves a damaged or
// mixed program under the final name, and the old game stays there until
// the new one replaces it whole (a game that runs from it keeps its file).

#include <memory>
#include <string>

#include "archive/archive_file.h"
#include "binder/signal_cleanup.h"

namespace kobri::binder {

class PendingGame {
  public:
    PendingGame() = default;
    // Makes the temporary file beside outputPath, first removing what
    // killed builds left there. Throws ArchiveFileError naming outputPath.
    explicit PendingGame(const std::string& outputPath);
    // Removes the temporary file unless it was put in place.
    ~PendingGame();
    PendingGame(PendingGame&& other) noexcept;
    PendingGame& operator=(PendingGame&& other) noexcept;

    // The new program, open for writing; its errors name the output path.
    const FileHandle& file() const { return file_; }

    // Marks the new program executable, flushes it to the disk and renames
    // it over the output path. Throws ArchiveFileError naming the output.
    void PutInPlace();

  private:
    void Discard();

    std::string outputPath_;
    std::string tempPath_;  // empty once put in place or discarded
    FileHandle file_;
    std::unique_ptr<RemovedOnSignal> removedOnSignal_;
};

}  // namespace kobri::binder
