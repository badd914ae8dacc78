#pragma once
// A run's own folder for its temporary files. The player's temporary files
// have fixed names, and the Windows folder that holds them is shared: by
// every game when KOBRI_WINDOWS_DIR names one folder, by two runs of one
// game in tests and playtests. Each run keeps its files in a folder of its
// own inside it, so no run ever reads, overwrites or deletes another's.

#include <string>

namespace kobri {

// Makes <windowsFolder>/.kobri-run-XXXXXX, readable by its owner only, and
// holds a lock on it for as long as the object lives; removes it, with the
// files in it, when the object goes. Folders of this naming that no run
// holds any more (their run was killed) are removed first. path() is empty
// when no folder could be made there.
class RunFolder {
  public:
    explicit RunFolder(const std::string& windowsFolder);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int fd_ = -1;
};

// Removes a run folder and the files in it. Anything else (a folder of
// another name, a link at the name) is left alone, and no link inside it
// is followed.
void RemoveRunFolder(const std::string& path);

// Creates name in folder as a new, empty file open for reading and
// writing, owner-only. Whatever was at the name before is removed first,
// never written through: a link there, symbolic or hard, leaves the file
// it leads to as it was. A folder that is missing (a run that goes on
// after its end removed it) is made again; a folder that is a link is
// refused. Returns the descriptor, or -1 with errno set.
int CreateFreshFile(const std::string& folder, const std::string& name);

}  // namespace kobri
