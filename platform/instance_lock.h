#pragma once
#include <string>

namespace kobri {

// Holds an exclusive lock on a program file for as long as it lives, so that
// the same game cannot run twice while different games can run side by side.
class InstanceLock {
  public:
    explicit InstanceLock(const std::string& programFile);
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
