#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kobri {

namespace {

// Temporary files are named so that they can be told apart: this prefix
// and six characters of mkstemp. Earlier builds of the player named theirs
// ".kobri-save-".
constexpr std::string_view kTempPrefix = ".kobri-tmp-";
constexpr std::string_view kOldTempPrefix = ".kobri-save-";
constexpr size_t kTempSuffixLength = 6;
// A writer holds a lock on its temporary file until it is renamed; a file
// that has been left for this long and that nobody holds was left by a
// writer that was killed.
constexpr time_t kStaleAfterSeconds = 60;

bool IsOurTempName(std::string_view name) {
    for (std::string_view prefix : {kTempPrefix, kOldTempPrefix})
        if (name.size() == prefix.size() + kTempSuffixLength &&
            name.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

// Removes the temporary files of writers that were killed before they
// could rename or remove them. A file another writer still holds, or one
// made in the last minute (its writer may not hold it yet), stays.
void RemoveStaleTempFiles(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsOurTempName(entry->d_name)) continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kStaleAfterSeconds &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// A file whose write permission is taken away is protected, as a file with
// the read-only attribute is on Windows: renaming a new file over it would
// go through (the folder is writable), so it is refused here. Without any
// write bit it is refused even to a user who could write anyway.
int ProtectedFileError(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) return errno;
    return 0;
}

}  // namespace

int WriteFileSafely(const std::string& path, std::string_view bytes) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    if (const int error = ProtectedFileError(path); error != 0) return error;
    RemoveStaleTempFiles(folder);

    // In the same folder, so that the rename never crosses file systems.
    std::string temp = folder + "/" + std::string(kTempPrefix) + "XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return errno;
    // Held until the file is renamed or removed: a cleaner in another
    // process leaves it alone meanwhile.
    flock(fd, LOCK_EX);

    int error = 0;
    for (size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    // mkstemp makes the file owner-only; the file it replaces decides.
    struct stat old;
    const mode_t mode =
        stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0644;
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temp.c_str());
    // Closed only now, so that the lock lasts until the rename; the data
    // reached the disk with fsync already.
    close(fd);
    if (error != 0) return error;
    // Make the new name itself durable; the file is complete either way.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 0;
}

}  // namespace kobri
