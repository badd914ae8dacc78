#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace kobri {

namespace {

// The same file reached by another path (a link, a moved folder) is the
// same game, so the lock is named after the file's device and inode.
int OpenLockFile(const std::string& programFile, const std::string& lockFolder) {
    struct stat program {};
    if (lockFolder.empty() || stat(programFile.c_str(), &program) != 0) return -1;
    mkdir(lockFolder.c_str(), 0700);
    char name[96];
    std::snprintf(name, sizeof name, "/.kobri-instance-%llx-%llx.lock",
                  static_cast<unsigned long long>(program.st_dev),
                  static_cast<unsigned long long>(program.st_ino));
    return open((lockFolder + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

InstanceLock::InstanceLock(const std::string& programFile, const std::string& lockFolder) {
    fd_ = OpenLockFile(programFile, lockFolder);
    if (fd_ < 0) fd_ = open(programFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // Without a readable program file there is nothing to share: run.
        acquired_ = true;
        return;
    }
    acquired_ = flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace kobri
