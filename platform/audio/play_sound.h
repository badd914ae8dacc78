#pragma once
// The sound-effect call as the player makes it: a path and the flags
// 0 (wait for the end), 1 (return at once) and 8 (loop, only together
// with 1). Any call first silences the effect that is still playing, so a
// call that cannot play (a missing file, or 8 without 1) just stops it.

#include <string_view>

#include "platform/audio/audio_backend.h"

namespace kobri {

inline constexpr unsigned kSoundAsync = 1;
inline constexpr unsigned kSoundLoop = 8;

// Returns whether a sound was started.
bool PlaySoundFile(AudioBackend& backend, std::string_view path, unsigned flags);

}  // namespace kobri
