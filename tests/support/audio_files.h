#pragma once
// Small audio files made in memory for the audio tests, so that no test
// depends on a file of unknown origin.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace kobri::testing {

// A RIFF wave of 16-bit PCM: frames sample frames of a sine tone (0 Hz:
// silence) at the given rate and channel count.
std::string MakeWave(int sampleRate, int channels, int frames, double toneHz);

// A standard MIDI file of format 0 or 1 with the given division (ticks per
// quarter note) from the bytes of each track's events (delta times
// included; an end-of-track event is not added).
std::string MakeMidi(int format, int division, const std::string& track0,
                     const std::string& track1 = std::string());

// One Ogg page of the logical stream serial, ending its packets with the
// page (a granule position of all ones says none ends there).
std::string OggPage(uint64_t granule, uint32_t serial, const std::string& payload);

// Bytes from numbers, for writing MIDI events legibly.
std::string Raw(std::initializer_list<int> bytes);

// A variable-length quantity as MIDI writes delta times.
std::string VarLen(uint32_t value);

}  // namespace kobri::testing
