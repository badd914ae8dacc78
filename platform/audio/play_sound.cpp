#include "platform/audio/play_sound.h"

#include <string>

namespace kobri {

bool PlaySoundFile(AudioBackend& backend, std::string_view path, unsigned flags) {
    const bool async = (flags & kSoundAsync) != 0;
    const bool loop = (flags & kSoundLoop) != 0;
    // A loop that the caller would have to wait for never ends: refused, as
    // is an empty name; both still silence the current effect.
    if (path.empty() || (loop && !async)) {
        backend.StopEffect();
        return false;
    }
    const EffectMode mode = loop ? EffectMode::Loop : async ? EffectMode::Async : EffectMode::Wait;
    return backend.PlayEffect(std::string(path), mode);
}

}  // namespace kobri
