#pragma once
// What a build removes when a signal stops it (Ctrl+C, kill, a closed
// terminal): the game program being written and the copies in its work
// folder, together as large as the game. The handler makes only calls that
// are safe in a signal handler, then lets the signal end the program as it
// would have without one.

#include <string>

namespace kobri::binder {

// Installs the handler for SIGINT, SIGTERM and SIGHUP, each unless it was
// ignored when the program started (as a background job's SIGINT is), and
// ignores SIGXFSZ, so that a file size limit shows as a failed write, with
// its message, instead of ending the program. Called once, early in main.
void CleanUpOnSignals();

// While it lives, what lies at path is removed if a signal stops the
// program. A few can be registered at a time; a path longer than the room
// for it, or one more, is not registered.
class RemovedOnSignal {
  public:
    enum class What {
        File,            // the file
        FolderContents,  // the files directly in the folder
        Folder,          // those, then the folder itself
    };
    RemovedOnSignal(const std::string& path, What what);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  private:
    int slot_ = -1;
};

}  // namespace kobri::binder
