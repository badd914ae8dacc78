#pragma once
// Writes standard MIDI files (format 1) from notes placed in ticks.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_sound {

struct Note {
    uint32_t start = 0;   // ticks
    uint32_t length = 0;  // ticks
    int key = 60;         // MIDI key number, 60 = middle C
    int velocity = 80;
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;  // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    std::vector<Note> notes;
};

struct Song {
    int ticksPerQuarter = 480;
    int beatsPerMinute = 120;
    uint32_t endTick = 0;  // where every track ends
    std::string title;
    std::vector<Part> parts;
};

// A conductor track (title, 4/4, tempo) and one track per part.
std::string WriteMidi(const Song& song);

}  // namespace demo_sound
