#include "platform/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace kobri {

namespace {

// This prefix and the six characters of mkdtemp.
constexpr std::string_view kRunPrefix = ".kobri-run-";
constexpr size_t kRunSuffixLength = 6;
// A run locks its folder right after making it and holds the lock until it
// ends. A folder nobody holds that has not changed for this long belongs to
// a run that was killed; the wait covers the moment between making and
// locking, so a cleaner never takes a folder that is being set up.
constexpr time_t kStaleAfterSeconds = 60;

bool IsRunFolderName(std::string_view name) {
    return name.size() == kRunPrefix.size() + kRunSuffixLength &&
           name.substr(0, kRunPrefix.size()) == kRunPrefix;
}

int OpenFolder(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Removes every entry of the open folder that is not itself a folder (a
// run folder holds files only). A link is removed as a link.
void RemoveFilesIn(int folderFd) {
    const int listFd = dup(folderFd);
    if (listFd < 0) return;
    DIR* dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) unlinkat(folderFd, name.c_str(), 0);
}

// Removes the run folders in the Windows folder that no living run holds.
void RemoveStaleRunFolders(const std::string& windowsFolder) {
    DIR* dir = opendir(windowsFolder.c_str());
    if (!dir) return;
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(dir))
        if (IsRunFolderName(entry->d_name)) candidates.emplace_back(entry->d_name);
    closedir(dir);
    const time_t now = time(nullptr);
    for (const std::string& name : candidates) {
        const std::string path = windowsFolder + "/" + name;
        const int fd = OpenFolder(path);
        if (fd < 0) continue;
        struct stat st;
        // Another user's folder (in a folder several users share) is theirs
        // to clean; a young one may not be locked yet.
        if (fstat(fd, &st) == 0 && st.st_uid == geteuid() &&
            now - st.st_mtime >= kStaleAfterSeconds && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            RemoveFilesIn(fd);
            rmdir(path.c_str());
        }
        close(fd);
    }
}

}  // namespace

RunFolder::RunFolder(const std::string& windowsFolder) {
    if (windowsFolder.empty()) return;
    RemoveStaleRunFolders(windowsFolder);
    std::string pattern = windowsFolder + "/" + std::string(kRunPrefix) + "XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    fd_ = OpenFolder(pattern);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
    path_ = pattern;
}

RunFolder::~RunFolder() {
    RemoveRunFolder(path_);
    if (fd_ >= 0) close(fd_);
}

void RemoveRunFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (!IsRunFolderName(slash == std::string::npos ? path : path.substr(slash + 1))) return;
    const int fd = OpenFolder(path);
    if (fd < 0) return;
    RemoveFilesIn(fd);
    close(fd);
    rmdir(path.c_str());
}

int CreateFreshFile(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    const int dir = OpenFolder(folder);
    if (dir < 0) return -1;
    // Whatever lies at the name goes first, so that the new file is a file
    // of our own and never another name of someone else's.
    unlinkat(dir, name.c_str(), 0);
    const int fd =
        openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int error = errno;
    close(dir);
    errno = error;
    return fd;
}

}  // namespace kobri
