#pragma once
// What the media-command interpreter and the sound-effect call need from an
// audio library: music pieces that can be played, stopped, rewound and asked
// for their state, and one channel of sound effects. The Qt host plays them
// through SDL_mixer; the test host through a back end that only moves a
// virtual clock.

#include <cstdint>
#include <memory>
#include <string>

namespace kobri {

// One opened music file. Positions and lengths are milliseconds.
class MusicPiece {
  public:
    virtual ~MusicPiece() = default;
    // Plays from the current position to the end, once. A piece that has
    // played to its end stays there (and silent) until it is sought back.
    virtual bool Play() = 0;
    // Halts playback and keeps the position.
    virtual void Stop() = 0;
    // Halts playback and moves to the position (clamped to the length).
    virtual bool Seek(int64_t ms) = 0;
    virtual bool IsPlaying() = 0;
    // Where playback stands now (at the length once played out).
    virtual int64_t PositionMs() = 0;
    // The length, or -1 when the format does not tell it.
    virtual int64_t LengthMs() = 0;
};

enum class EffectMode {
    Wait,   // return when the sound has finished
    Async,  // return at once; the sound plays on
    Loop,   // return at once; the sound repeats until replaced or stopped
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Null when the file cannot be read or played (or there is no audio).
    virtual std::unique_ptr<MusicPiece> OpenMusic(const std::string& path) = 0;
    // Replaces any effect still playing. False when the file cannot be
    // played; the previous effect is stopped either way.
    virtual bool PlayEffect(const std::string& path, EffectMode mode) = 0;
    virtual void StopEffect() = 0;
};

}  // namespace kobri
