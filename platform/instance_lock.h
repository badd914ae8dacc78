#pragma once
#include <string>

namespace kobri {

// Holds an exclusive lock for a program file for as long as it lives, so
// that the same game cannot run twice for one user while different games
// run side by side. The lock lives in the user's own folder, keyed by the
// program file's identity, so that one user running an installed player
// never keeps another user from running it.
class InstanceLock {
  public:
    // lockFolder: a folder of the user's own (created when missing). When no
    // lock can be made there, the program file itself is locked instead.
    InstanceLock(const std::string& programFile, const std::string& lockFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // False when another process (or another lock in this one) holds it.
    bool acquired() const { return acquired_; }

  private:
    int fd_ = -1;
    bool acquired_ = false;
};

}  // namespace kobri
