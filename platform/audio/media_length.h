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

struct MediaInfo {
    MediaFormat format;
    int64_t lengthMs;  // rounded to the nearest millisecond
};

// No value when the bytes are none of the formats above or too damaged to
// time.
std::optional<MediaInfo> ReadMediaInfo(std::string_view bytes);

// The whole content of a regular file; no value (and no exception) when it
// is missing, a folder, or unreadable.
std::optional<std::string> ReadMediaFile(const std::string& path);

}  // namespace kobri
