// Lengths read from the files themselves, for each format the kit plays.
#include "platform/audio/media_length.h"

#include <gtest/gtest.h>

#include "support/audio_files.h"

namespace kobri {
namespace {

using testing::OggPage;
using testing::Raw;
using testing::VarLen;

std::string Le32(uint32_t v) {
    return Raw({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 24)});
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes a frame, 1152 samples.
std::string MpegFrame(const std::string& inside = std::string()) {
    std::string f = Raw({0xFF, 0xFB, 0x90, 0x00}) + inside;
    f.resize(417, '\0');
    return f;
}

std::optional<int64_t> Length(const std::string& bytes) {
    const auto info = ReadMediaInfo(bytes);
    if (!info) return std::nullopt;
    return info->lengthMs;
}

TEST(MediaLength, Wave) {
    EXPECT_EQ(Length(testing::MakeWave(22050, 1, 6615, 440)), 300);
    EXPECT_EQ(Length(testing::MakeWave(44100, 2, 0, 0)), 0);
    // An odd-sized chunk before the data is padded to an even size.
    std::string w = testing::MakeWave(8000, 1, 4000, 0);
    w.insert(36, "LIST" + Le32(3) + "abc" + Raw({0}));
    EXPECT_EQ(Length(w), 500);
    // A writer that streamed left the size unknown: the data runs to the end.
    std::string streamed = testing::MakeWave(8000, 1, 2000, 0);
    streamed.replace(40, 4, Le32(0xFFFFFFFF));
    EXPECT_EQ(Length(streamed), 250);
    EXPECT_EQ(ReadMediaInfo(streamed)->format, MediaFormat::Wave);
    // No data chunk: not a sound.
    EXPECT_FALSE(ReadMediaInfo(testing::MakeWave(8000, 1, 10, 0).substr(0, 36)));
}

TEST(MediaLength, MidiFollowsTheTempoMapAcrossTracks) {
    // Conductor track: 120 bpm, then 240 bpm from tick 192 (two quarters in).
    const std::string conductor = VarLen(0) + Raw({0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + VarLen(192) +
                                  Raw({0xFF, 0x51, 3, 0x03, 0xD0, 0x90}) + VarLen(0) +
                                  Raw({0xFF, 0x2F, 0});
    // A note track that runs to tick 480, with running status and sysex.
    const std::string notes = VarLen(0) + Raw({0xF0, 2, 0x7E, 0xF7}) + VarLen(0) +
                              Raw({0x90, 60, 100}) + VarLen(240) + Raw({60, 0}) + VarLen(0) +
                              Raw({0xC1, 5}) + VarLen(240) + Raw({0xE0, 0, 64}) + VarLen(0) +
                              Raw({0xFF, 0x2F, 0});
    // 192 ticks at 0.5 s a quarter, then 288 at 0.25 s: 1.0 + 0.75 seconds.
    const std::string midi = testing::MakeMidi(1, 96, conductor, notes);
    EXPECT_EQ(Length(midi), 1750);
    EXPECT_EQ(ReadMediaInfo(midi)->format, MediaFormat::Midi);

    // Without a tempo event a quarter lasts half a second.
    EXPECT_EQ(Length(testing::MakeMidi(0, 480, VarLen(960) + Raw({0xFF, 0x2F, 0}))), 1000);
    // Time-code division: 25 frames of 40 ticks, a thousand ticks a second.
    EXPECT_EQ(Length(testing::MakeMidi(0, 0xE728, VarLen(1500) + Raw({0xFF, 0x2F, 0}))), 1500);
    // A track cut short is timed up to its last whole event.
    const std::string cut = VarLen(480) + Raw({0x90, 60, 100}) + VarLen(480) + Raw({0x80, 60});
    EXPECT_EQ(Length(testing::MakeMidi(0, 480, cut)), 500);
    EXPECT_FALSE(ReadMediaInfo("MThd"));
}

TEST(MediaLength, OggVorbisAndOpus) {
    std::string vorbis =
        OggPage(0, 7, "\x01vorbis" + Le32(0) + Raw({2}) + Le32(44100) + std::string(16, '\0'));
    vorbis += OggPage(0, 7, "\x03vorbis");
    vorbis += OggPage(44100, 7, std::string(300, 'a'));
    vorbis += OggPage(~uint64_t{0}, 7, std::string(10, 'b'));  // no packet ends here
    vorbis += OggPage(66150, 7, std::string(10, 'c'));
    vorbis += OggPage(999999, 8, "another stream");
    EXPECT_EQ(Length(vorbis), 1500);

    std::string opus = OggPage(0, 1, "OpusHead" + Raw({1, 2, 0x38, 0x01}) + Le32(48000));
    opus += OggPage(0, 1, "OpusTags");
    opus += OggPage(312 + 48000 * 2, 1, std::string(40, 'x'));
    EXPECT_EQ(Length(opus), 2000);

    EXPECT_FALSE(ReadMediaInfo(OggPage(0, 1, "theora")));
}

// Headers can claim lengths far beyond any real piece. They are held to
// what the script's millisecond clock can count, never wrapped round to a
// negative or zero length.
TEST(MediaLength, ClaimedLengthsAreHeldToTheClocksRange) {
    const std::string vorbisHead = "\x01vorbis" + Le32(0) + Raw({1});
    // The last granule a page can carry (all ones means "no packet ends").
    const uint64_t lastGranule = ~uint64_t{0} - 1;
    auto ogg = [&](const std::string& head, uint64_t granule) {
        return OggPage(0, 3, head) + OggPage(granule, 3, std::string(4, 'a'));
    };
    // The slowest tempo, one tick a quarter note, the longest delta time.
    const std::string slowest = VarLen(0) + Raw({0xFF, 0x51, 3, 0xFF, 0xFF, 0xFF});
    const std::string longDelta = VarLen(0x0FFFFFFF) + Raw({0xFF, 0x01, 0});
    std::string manyLongDeltas = slowest;
    // Enough of them that the length in milliseconds passes what 64 bits hold.
    for (int i = 0; i < 2'100'000; ++i) manyLongDeltas += longDelta;
    struct Case {
        const char* what;
        std::string bytes;
        int64_t length;
    } cases[] = {
        {"vorbis at 1 Hz", ogg(vorbisHead + Le32(1) + std::string(16, '\0'), lastGranule),
         kMaxMediaLengthMs},
        {"opus", ogg("OpusHead" + Raw({1, 2, 0, 0}) + Le32(48000), lastGranule), kMaxMediaLengthMs},
        {"midi, one long delta", testing::MakeMidi(0, 1, slowest + longDelta), kMaxMediaLengthMs},
        {"midi, many long deltas", testing::MakeMidi(0, 1, manyLongDeltas), kMaxMediaLengthMs},
        // Just inside the range: kept to the millisecond.
        {"vorbis just inside",
         ogg(vorbisHead + Le32(1000) + std::string(16, '\0'),
             static_cast<uint64_t>(kMaxMediaLengthMs)),
         kMaxMediaLengthMs},
        {"vorbis one under",
         ogg(vorbisHead + Le32(1000) + std::string(16, '\0'),
             static_cast<uint64_t>(kMaxMediaLengthMs) - 1),
         kMaxMediaLengthMs - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Length(c.bytes), c.length) << c.what;
}

TEST(MediaLength, MpegFramesAreCounted) {
    // An ID3v2 tag of 20 bytes, then ten frames: 10 x 1152 / 44100 s.
    std::string mp3 = "ID3" + Raw({3, 0, 0, 0, 0, 0, 20}) + std::string(20, '\0');
    for (int i = 0; i < 10; ++i) mp3 += MpegFrame();
    EXPECT_EQ(Length(mp3), 261);
    EXPECT_EQ(ReadMediaInfo(mp3)->format, MediaFormat::Mpeg);
    // A Xing frame in front carries no sound; an ID3v1 tag at the end stops
    // the walk.
    std::string vbr = MpegFrame(std::string(32, '\0') + "Xing");
    for (int i = 0; i < 10; ++i) vbr += MpegFrame();
    vbr += "TAG" + std::string(125, ' ');
    EXPECT_EQ(Length(vbr), 261);
    // A lone sync pattern is not a file.
    EXPECT_FALSE(ReadMediaInfo(Raw({0xFF, 0xFB, 0x90, 0x00}) + "plain text follows here"));
    EXPECT_FALSE(ReadMediaInfo("just text"));
    EXPECT_FALSE(ReadMediaInfo(""));
}

}  // namespace
}  // namespace kobri
