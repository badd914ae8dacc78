/*
 * Builds small audio files as byte strings in memory: a 16-bit PCM RIFF wave holding a sine tone,
 * a standard MIDI file wrapping one or two track bodies, and a single Ogg page. Raw and VarLen
 * spell out MIDI event bytes. Each multi-byte field goes through Le (least significant byte first,
 * for RIFF and Ogg) or Be (most significant first, for MIDI).
 */
#include "support/audio_files.h"

#include <cmath>

namespace kobri::testing {

namespace {

// Appends the low bytes of value, least significant first; e.g. 0x1234 with bytes 2 appends 0x34,
// 0x12.
void Le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// The same bytes in the other order: 0x1234 with bytes 2 appends 0x12, 0x34.
void Be(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

}  // namespace

std::string MakeWave(int sampleRate, int channels, int frames, double toneHz) {
    // Two bytes per sample per channel; e.g. 16000 mono frames make 32000 bytes.
    const uint32_t dataSize = static_cast<uint32_t>(frames * channels * 2);
    std::string w = "RIFF";
    // The RIFF size counts everything after this field: "WAVE", the 24-byte fmt chunk and the
    // 8-byte data header make 36, plus the samples.
    Le(w, 36 + dataSize, 4);
    w += "WAVEfmt ";
    Le(w, 16, 4);
    Le(w, 1, 2);  // PCM
    Le(w, static_cast<uint32_t>(channels), 2);
    Le(w, static_cast<uint32_t>(sampleRate), 4);
    Le(w, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    Le(w, static_cast<uint32_t>(channels * 2), 2);
    Le(w, 16, 2);
    w += "data";
    Le(w, dataSize, 4);
    for (int i = 0; i < frames; ++i) {
        const double v = std::sin(2 * M_PI * toneHz * i / sampleRate);
        // An amplitude of 12000 stays well inside the int16 range, and each channel of a frame
        // gets the same sample.
        const auto sample = static_cast<int16_t>(std::lround(v * 12000));
        for (int c = 0; c < channels; ++c) Le(w, static_cast<uint16_t>(sample), 2);
    }
    return w;
}

std::string MakeMidi(int format, int division, const std::string& track0,
                     const std::string& track1) {
    // An empty track1 means one track, and the loop below skips it as well, so the header count
    // matches the chunks written.
    const int tracks = track1.empty() ? 1 : 2;
    std::string m = "MThd";
    Be(m, 6, 4);
    Be(m, static_cast<uint32_t>(format), 2);
    Be(m, static_cast<uint32_t>(tracks), 2);
    Be(m, static_cast<uint32_t>(division), 2);
    for (const std::string* t : {&track0, &track1}) {
        if (t->empty()) continue;
        m += "MTrk";
        Be(m, static_cast<uint32_t>(t->size()), 4);
        m += *t;
    }
    return m;
}

std::string OggPage(uint64_t granule, uint32_t serial, const std::string& payload) {
    std::string p = "OggS";
    p += Raw({0, 0});
    // The 64-bit granule position goes out as two little-endian halves, low half first.
    Le(p, static_cast<uint32_t>(granule), 4);
    Le(p, static_cast<uint32_t>(granule >> 32), 4);
    Le(p, serial, 4);
    Le(p, 0, 4);  // page number
    Le(p, 0, 4);  // checksum, which no reader here looks at
    std::string lacing;
    size_t left = payload.size();
    // One 255 per full 255 bytes, then the remainder; a 510-byte payload gives 255, 255, 0, so its
    // packet ends on this page.
    while (left >= 255) {
        lacing.push_back(static_cast<char>(255));
        left -= 255;
    }
    lacing.push_back(static_cast<char>(left));
    p.push_back(static_cast<char>(lacing.size()));
    return p + lacing + payload;
}

std::string Raw(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

std::string VarLen(uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

}  // namespace kobri::testing
