#pragma once
// The system's own clock, for the real host only: the engine reads time
// through its Host, and the test host keeps a virtual clock.

#include <cstdint>

namespace kobri {

// Milliseconds since the system started, suspended time included, wrapping
// like a 32-bit tick count (every 49.7 days).
uint32_t SystemTickCount();

}  // namespace kobri
