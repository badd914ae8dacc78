/*
 * Builds a format-1 standard MIDI file in memory: a header chunk, a conductor track holding the
 * title, time signature and tempo, and then one track per part. Each part's notes become note-on
 * and note-off events at absolute ticks. Track sorts these events, turns them into delta times,
 * ends the track at the song's end tick and wraps it in an MTrk chunk whose length is big-endian.
 */
#include "midi_writer.h"

#include <algorithm>
#include <tuple>

namespace demo_sound {

namespace {

// Writes the most significant byte first; for example, 480 in 2 bytes becomes 0x01 0xE0.
void Be(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// Puts 7 bits in each byte and sets the high bit on every byte except the last; for example, 480 =
// 3 * 128 + 96 becomes 0x83 0x60.
void VarLen(std::string& out, uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

struct Event {
    uint32_t tick;
    int order;  // at one tick: note-offs before set-up before note-ons
    std::string bytes;
};

std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

std::string Meta(int type, const std::string& data) {
    std::string out = Raw({0xFF, type});
    VarLen(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

std::string Track(std::vector<Event> events, uint32_t endTick) {
    // The order field puts a note-off before a note-on at the same tick, so a repeated key is
    // released before it sounds again. Because the sort is stable, equal events keep the order in
    // which they were inserted.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    std::string body;
    uint32_t tick = 0;
    for (const Event& e : events) {
        VarLen(body, e.tick - tick);
        body += e.bytes;
        tick = e.tick;
    }
    // The end-of-track event lands at endTick, or immediately after the last event if notes run
    // past endTick.
    VarLen(body, endTick > tick ? endTick - tick : 0);
    body += Meta(0x2F, "");
    std::string chunk = "MTrk";
    Be(chunk, static_cast<uint32_t>(body.size()), 4);
    return chunk + body;
}

}  // namespace

std::string WriteMidi(const Song& song) {
    std::string file = "MThd";
    Be(file, 6, 4);
    Be(file, 1, 2);
    // The track count is one per part plus the conductor track.
    Be(file, static_cast<uint32_t>(song.parts.size() + 1), 2);
    Be(file, static_cast<uint32_t>(song.ticksPerQuarter), 2);

    // The tempo is in microseconds per quarter note; at 84 beats a minute this is 714285, written
    // as 3 bytes.
    const uint32_t tempo = 60'000'000u / static_cast<uint32_t>(song.beatsPerMinute);
    file +=
        Track({{0, 1, Meta(0x03, song.title)},
               {0, 1, Meta(0x58, Raw({4, 2, 24, 8}))},
               {0, 1,
                Meta(0x51, Raw({static_cast<int>(tempo >> 16), static_cast<int>(tempo >> 8 & 0xFF),
                                static_cast<int>(tempo & 0xFF)}))}},
              song.endTick);
    for (const Part& part : song.parts) {
        const int ch = part.channel;
        std::vector<Event> events = {
            {0, 1, Meta(0x03, part.name)},
            {0, 1, Raw({0xC0 | ch, part.program})},
            {0, 1, Raw({0xB0 | ch, 7, part.volume})},
            {0, 1, Raw({0xB0 | ch, 10, part.pan})},
        };
        for (const Note& n : part.notes) {
            // Each note becomes a note-on at its start and a note-off, with release velocity 64,
            // at start + length.
            events.push_back({n.start, 2, Raw({0x90 | ch, n.key, n.velocity})});
            events.push_back({n.start + n.length, 0, Raw({0x80 | ch, n.key, 64})});
        }
        file += Track(std::move(events), song.endTick);
    }
    return file;
}

}  // namespace demo_sound
