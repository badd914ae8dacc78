#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kobri {

InstanceLock::InstanceLock(const std::string& programFile) {
    fd_ = open(programFile.c_str(), O_RDONLY | O_CLOEXEC);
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
