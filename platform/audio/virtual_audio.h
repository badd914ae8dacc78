#pragma once
// An audio back end that plays nothing and keeps time on a virtual clock, for
// the test host: a piece "plays" from the moment it is started until its
// length has passed on the clock, and an effect that must be waited for
// moves the clock on by its length. Lengths come from the files themselves
// (media_length.h), so a file that real audio could not play fails here too.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/audio/audio_backend.h"

namespace kobri {

struct VirtualAudioClock {
    std::function<int64_t()> now;          // milliseconds
    std::function<void(int64_t)> advance;  // lets that many milliseconds pass
};

class VirtualAudioBackend : public AudioBackend {
  public:
    explicit VirtualAudioBackend(VirtualAudioClock clock) : clock_(std::move(clock)) {}

    std::unique_ptr<MusicPiece> OpenMusic(const std::string& path) override;
    bool PlayEffect(const std::string& path, EffectMode mode) override;
    void StopEffect() override;

    // The effect that is still sounding at the clock's current time ("" when
    // none).
    std::string SoundingEffect() const;

  private:
    VirtualAudioClock clock_;
    std::string effectPath_;
    int64_t effectEnd_ = 0;  // clock time the effect ends; -1 for a loop
};

}  // namespace kobri
