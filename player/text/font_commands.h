#pragma once
#include <cstdint>

namespace kobri {

// A colour reference (0x00BBGGRR) from three script numbers: each is
// rounded with ToInt16 (which fails beyond the 16-bit range), then held to
// 0..255 (above 255 counts as 255, below 0 as 0).
uint32_t ScriptColorRef(double red, double green, double blue);

}  // namespace kobri
