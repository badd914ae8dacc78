#include "platform/system_clock.h"

#include <time.h>

namespace kobri {

uint32_t SystemTickCount() {
    // CLOCK_BOOTTIME counts from boot and keeps counting while the machine
    // sleeps, as a tick count does; it never steps with the wall clock.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

}  // namespace kobri
