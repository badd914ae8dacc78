#pragma once
// Recognises the audio files the kit plays (RIFF wave, standard MIDI, Ogg
// Vorbis or Opus, MPEG audio) by their content and works out how long they
// play, from their headers or, where a format keeps no total, by walking
// its frames or events. The test host's audio uses it to move its virtual
// clock by a sound's real length; the SDL back end uses it where SDL_mixer
// cannot tell a length (MIDI).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kobri {

enum class MediaFormat { Wave, Midi, Ogg, Mpeg };

// The longest length a piece is taken to have: what the script's clock, a
// tick count of 32-bit milliseconds, can count (about 49.7 days). Headers
// may claim far more; such a piece lasts this long.
constexpr int64_t kMaxMediaLengthMs = 0xFFFFFFFF;

struct MediaInfo {
    MediaFormat format;
    int64_t lengthMs;  // rounded to the nearest millisecond, 0 to kMaxMediaLengthMs
};

// A length in seconds as whole milliseconds, rounded to the nearest, from 0
// to kMaxMediaLengthMs.
int64_t MediaLengthMs(double seconds);

// No value when the bytes are none of the formats above or too damaged to
// time.
std::optional<MediaInfo> ReadMediaInfo(std::string_view bytes);

// The whole content of a regular file; no value (and no exception) when it
// is missing, a folder, or unreadable.
std::optional<std::string> ReadMediaFile(const std::string& path);

}  // namespace kobri
