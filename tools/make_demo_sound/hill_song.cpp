#include "hill_song.h"

namespace demo_sound {

namespace {

constexpr uint32_t kQuarter = 480;
constexpr uint32_t kBar = 4 * kQuarter;

struct Chord {
    int root;  // bass key, octave 2
    bool minor;
};

// C G Am F | C G F C, the progression of a quiet walk uphill.
const Chord kChords[8] = {{36, false}, {43, false}, {45, true},  {41, false},
                          {36, false}, {43, false}, {41, false}, {36, false}};

// The tune, in quarter notes (key, beats); 0 is a rest.
const int kTune[][2] = {
    {76, 1}, {79, 1}, {81, 1}, {79, 1},  // C
    {74, 1}, {76, 1}, {74, 2},           // G
    {72, 1}, {76, 1}, {81, 2},           // Am
    {79, 1}, {77, 1}, {76, 1}, {72, 1},  // F
    {76, 1}, {79, 1}, {84, 2},           // C
    {83, 1}, {81, 1}, {79, 2},           // G
    {81, 1}, {79, 1}, {77, 1}, {76, 1},  // F
    {72, 4},                             // C
};

}  // namespace

Song HillSong() {
    Song song;
    song.title = "Hill of Promises";
    song.ticksPerQuarter = kQuarter;
    song.beatsPerMinute = 84;
    song.endTick = 8 * kBar;

    Part tune{"Flute", 0, 73, 96, 70, {}};
    uint32_t at = 0;
    for (const auto& [key, beats] : kTune) {
        const uint32_t length = static_cast<uint32_t>(beats) * kQuarter;
        if (key) tune.notes.push_back({at, length - 40, key, 88});
        at += length;
    }

    // Piano: the chord broken in eighths, then held in the last bar.
    Part piano{"Piano", 1, 0, 80, 50, {}};
    Part bass{"Bass", 2, 32, 90, 64, {}};
    for (uint32_t bar = 0; bar < 8; ++bar) {
        const Chord& c = kChords[bar];
        const int third = c.minor ? 15 : 16;
        const int start = c.root + 12;
        const uint32_t barStart = bar * kBar;
        bass.notes.push_back({barStart, kBar - 60, c.root, 84});
        if (bar == 7) {
            for (int offset : {0, 7, 12, third})
                piano.notes.push_back({barStart, kBar - 60, start + offset, 64});
            continue;
        }
        const int pattern[8] = {0, 7, 12, third, 12, 7, 12, third};
        for (uint32_t i = 0; i < 8; ++i)
            piano.notes.push_back(
                {barStart + i * kQuarter / 2, kQuarter / 2, start + pattern[i], i == 0 ? 72 : 58});
    }
    song.parts = {tune, piano, bass};
    return song;
}

}  // namespace demo_sound
