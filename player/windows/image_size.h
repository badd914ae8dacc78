#pragma once
#include <cstdint>

namespace kobri {

// The size of this player's program file as the build wrote it into the
// program (0 when the post-link step did not run).
int64_t EmbeddedImageSize();

}  // namespace kobri
