/*
 * Times audio files from their bytes alone. ReadMediaInfo picks a format by the leading tag
 * (RIFF/WAVE, MThd, OggS, anything else MPEG) and hands a Bytes view to that format's parser. Each
 * parser works out a length in seconds, and MediaLengthMs rounds and clamps it to milliseconds. A
 * parser returns no value when its data cannot be timed, and it stops at the first truncated or
 * malformed structure. ReadMediaFile supplies the bytes of a regular file.
 */
#include "platform/audio/media_length.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kobri {

namespace {

// A bounds-checked little reader over the file's bytes.
class Bytes {
  public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t size() const { return data_.size(); }
    // This is written as a subtraction so that a huge at or count cannot overflow a sum; for
    // example, with size 10, at 8 and count 4 it is false.
    bool Has(size_t at, size_t count) const {
        return at <= data_.size() && count <= data_.size() - at;
    }
    // These readers make no checks of their own, so callers test Has first.
    uint32_t U8(size_t at) const { return static_cast<uint8_t>(data_[at]); }
    uint32_t Le16(size_t at) const { return U8(at) | U8(at + 1) << 8; }
    uint32_t Le32(size_t at) const { return Le16(at) | Le16(at + 2) << 16; }
    // The value is little-endian: the low half comes first.
    uint64_t Le64(size_t at) const { return Le32(at) | static_cast<uint64_t>(Le32(at + 4)) << 32; }
    uint32_t Be16(size_t at) const { return U8(at) << 8 | U8(at + 1); }
    uint32_t Be32(size_t at) const { return Be16(at) << 16 | Be16(at + 2); }
    bool Tag(size_t at, std::string_view tag) const {
        return Has(at, tag.size()) && data_.substr(at, tag.size()) == tag;
    }

  private:
    std::string_view data_;
};

// RIFF wave: the data chunk's size over the format's bytes per second.
std::optional<int64_t> WaveLength(const Bytes& b) {
    uint32_t byteRate = 0;
    std::optional<uint64_t> dataSize;
    // Chunks begin after the 12-byte RIFF header, each with a four-byte tag and a little-endian
    // size.
    size_t at = 12;
    // The walk stops at the data chunk, so a fmt chunk only counts when it comes before it.
    while (b.Has(at, 8) && !dataSize) {
        const uint64_t size = b.Le32(at + 4);
        // The byte rate sits at offset 8 of the fmt body; Has requires the body's first 12 bytes.
        if (b.Tag(at, "fmt ") && b.Has(at + 8, 12)) byteRate = b.Le32(at + 16);
        // Writers that stream leave the size unknown (0 or all ones): the
        // data then runs to the end of the file.
        if (b.Tag(at, "data")) dataSize = std::min<uint64_t>(size, b.size() - (at + 8));
        // A chunk body of odd size is followed by one pad byte.
        at += 8 + size + (size & 1);
    }
    if (!dataSize || byteRate == 0) return std::nullopt;
    // Example: 176400 data bytes at 176400 bytes a second give 1 s, so 1000 ms.
    return MediaLengthMs(static_cast<double>(*dataSize) / byteRate);
}

// Standard MIDI file: the last event of any track, through the tempo map.
std::optional<int64_t> MidiLength(const Bytes& b) {
    // The header chunk must hold at least the six bytes of format, track count and division.
    if (!b.Has(0, 14) || b.Be32(4) < 6) return std::nullopt;
    const uint32_t division = b.Be16(12);
    // A zero division could not scale ticks.
    if (division == 0) return std::nullopt;
    std::map<uint64_t, uint32_t> tempos;  // tick -> microseconds per quarter note
    uint64_t endTick = 0;

    // Tracks start after the header chunk, taken to be as long as it says it is.
    size_t at = 8 + b.Be32(4);
    while (b.Has(at, 8)) {
        const size_t length = b.Be32(at + 4);
        const size_t begin = at + 8;
        // A track that claims more bytes than remain is read up to the file's end.
        const size_t end = std::min(b.size(), begin + length);
        const bool isTrack = b.Tag(at, "MTrk");
        at = begin + length;
        // Chunks other than MTrk are skipped by their stated length.
        if (!isTrack) continue;
        uint64_t tick = 0;
        uint32_t running = 0;
        size_t p = begin;
        // A damaged track is timed up to its last whole event.
        auto readVarLen = [&](uint64_t& value) {
            value = 0;
            for (int i = 0; i < 4; ++i) {
                if (p >= end) return false;
                const uint32_t c = b.U8(p++);
                value = value << 7 | (c & 0x7F);
                if (!(c & 0x80)) return true;
            }
            return false;
        };
        while (p < end) {
            uint64_t delta = 0;
            if (!readVarLen(delta) || p >= end) break;
            tick += delta;
            uint32_t status = b.U8(p);
            // A byte with its high bit set is a new status; otherwise the last channel status is
            // reused and this byte is already data. Data with no status before it ends the track.
            if (status & 0x80) {
                ++p;
            } else if (running) {
                status = running;
            } else {
                break;
            }
            if (status == 0xFF) {
                if (p >= end) break;
                const uint32_t type = b.U8(p++);
                uint64_t size = 0;
                if (!readVarLen(size) || size > end - p) break;
                // This is the tempo meta event: three bytes of microseconds per quarter note,
                // keyed by the tick where it takes effect.
                if (type == 0x51 && size == 3)
                    tempos[tick] = b.U8(p) << 16 | b.U8(p + 1) << 8 | b.U8(p + 2);
                p += size;
                endTick = std::max(endTick, tick);
                // The end-of-track event ends the track even if bytes remain.
                if (type == 0x2F) break;
                continue;
            }
            // A SysEx message carries its own length and leaves running status as it was.
            if (status == 0xF0 || status == 0xF7) {
                uint64_t size = 0;
                if (!readVarLen(size) || size > end - p) break;
                p += size;
                endTick = std::max(endTick, tick);
                continue;
            }
            if (status >= 0xF0) break;  // no other system message belongs in a file
            running = status;
            // Status bytes 0xC0 to 0xDF take one data byte, and every other channel message takes
            // two.
            const size_t dataBytes = (status & 0xE0) == 0xC0 ? 1 : 2;
            if (dataBytes > end - p) break;
            p += dataBytes;
            endTick = std::max(endTick, tick);
        }
    }

    double seconds = 0;
    if (division & 0x8000) {
        // Time-code division: frames per second (29 stands for 29.97) times
        // ticks per frame, independent of tempo.
        const int fps = -static_cast<int8_t>(division >> 8);
        const uint32_t perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return std::nullopt;
        const double rate = (fps == 29 ? 29.97 : fps) * perFrame;
        seconds = static_cast<double>(endTick) / rate;
    } else {
        uint64_t tick = 0;
        uint32_t tempo = 500000;  // 120 beats a minute until told otherwise
        // Each stretch between tempo changes is timed at the tempo in force. At division 480, 960
        // ticks at 500000 and then 480 ticks at 250000 give 1 s + 0.25 s.
        for (const auto& [at, next] : tempos) {
            // A change at or after the last event adds nothing.
            if (at >= endTick) break;
            seconds += static_cast<double>(at - tick) * tempo / 1e6 / division;
            tick = at;
            tempo = next;
        }
        seconds += static_cast<double>(endTick - tick) * tempo / 1e6 / division;
    }
    return MediaLengthMs(seconds);
}

// Ogg: the last granule position of the first logical stream, over the
// sample rate of its Vorbis or Opus identification header.
std::optional<int64_t> OggLength(const Bytes& b) {
    size_t at = 0;
    bool first = true;
    uint32_t serial = 0;
    double rate = 0;
    uint64_t preSkip = 0;
    std::optional<uint64_t> lastGranule;
    // Pages are read back to back from the start, and the walk stops at the first byte that does
    // not begin a page.
    while (b.Tag(at, "OggS") && b.Has(at, 27)) {
        const size_t segments = b.U8(at + 26);
        if (!b.Has(at + 27, segments)) break;
        size_t payload = 0;
        // The body's size is the sum of the segment table's lacing values.
        for (size_t i = 0; i < segments; ++i) payload += b.U8(at + 27 + i);
        const size_t body = at + 27 + segments;
        if (!b.Has(body, payload)) break;
        // The granule position is at byte 6 of the page header and the stream serial at byte 14.
        const uint64_t granule = b.Le64(at + 6);
        // The first page must carry the stream's identification header; anything but Vorbis or
        // Opus fails.
        if (first) {
            serial = b.Le32(at + 14);
            if (b.Tag(body, "\x01vorbis") && payload >= 16) {
                rate = b.Le32(body + 12);
            } else if (b.Tag(body, "OpusHead") && payload >= 12) {
                rate = 48000;  // Opus granules always count 48 kHz samples
                // The pre-skip counts samples at the start that are not played, and it is
                // subtracted below.
                preSkip = b.Le16(body + 10);
            } else {
                return std::nullopt;
            }
            first = false;
        } else if (b.Le32(at + 14) == serial && granule != ~uint64_t{0}) {
            lastGranule = granule;
        }
        at = body + payload;
    }
    if (rate <= 0 || !lastGranule) return std::nullopt;
    // Example: a last granule of 48312 with a pre-skip of 312 gives 48000 samples, which is 1 s at
    // 48 kHz.
    const uint64_t samples = *lastGranule > preSkip ? *lastGranule - preSkip : 0;
    return MediaLengthMs(static_cast<double>(samples) / rate);
}

struct MpegFrame {
    size_t bytes = 0;
    uint32_t samples = 0;
    uint32_t rate = 0;
};

std::optional<MpegFrame> MpegFrameAt(const Bytes& b, size_t at) {
    if (!b.Has(at, 4)) return std::nullopt;
    const uint32_t h = b.Be32(at);
    // The top 11 bits, the frame sync, must all be set.
    if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
    const uint32_t version = h >> 19 & 3;  // 0: 2.5, 2: 2, 3: 1
    const uint32_t layer = h >> 17 & 3;    // 1: III, 2: II, 3: I
    const uint32_t bitrateIndex = h >> 12 & 15;
    const uint32_t rateIndex = h >> 10 & 3;
    // Reserved version, layer and sample-rate values are refused, as are bitrate indexes 0 and 15.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const uint16_t kBitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2, II/III
    };
    static const uint32_t kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? 3 - static_cast<int>(layer) : (layer == 3 ? 3 : 4);
    const uint32_t bitrate = kBitrates[table][bitrateIndex] * 1000u;
    // MPEG-2 halves the rate and 2.5 quarters it, so 44100 becomes 22050 or 11025.
    const uint32_t rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const uint32_t padding = h >> 9 & 1;
    MpegFrame f;
    f.rate = rate;
    if (layer == 3) {
        f.samples = 384;
        f.bytes = (12 * bitrate / rate + padding) * 4;
    } else {
        f.samples = layer == 1 && !mpeg1 ? 576 : 1152;
        // Example: MPEG-1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417
        // bytes, or 418 with padding.
        f.bytes = f.samples / 8 * bitrate / rate + padding;
    }
    return f;
}

// MPEG audio: no total in the headers, so the frames are walked and their
// samples counted. A leading ID3v2 tag is skipped; a Xing or Info frame
// (the first frame of many files, silent) is not counted.
std::optional<int64_t> MpegLength(const Bytes& b) {
    size_t at = 0;
    if (b.Tag(0, "ID3") && b.Has(0, 10)) {
        // The tag size is syncsafe, seven bits a byte, and flag 0x10 adds a ten-byte footer.
        const uint32_t size = (b.U8(6) & 0x7F) << 21 | (b.U8(7) & 0x7F) << 14 |
                              (b.U8(8) & 0x7F) << 7 | (b.U8(9) & 0x7F);
        at = 10 + size + ((b.U8(5) & 0x10) ? 10 : 0);
    }
    // Two frames back to back make a real start, not a stray sync pattern.
    const auto start = MpegFrameAt(b, at);
    // A file of a single frame is refused here too.
    if (!start || !MpegFrameAt(b, at + start->bytes)) return std::nullopt;
    uint64_t samples = 0;
    uint32_t rate = start->rate;
    bool firstFrame = true;
    while (const auto f = MpegFrameAt(b, at)) {
        // The walk ends at a frame cut short by the file's end or at one with another sample rate,
        // since all samples are divided by one rate.
        if (!b.Has(at, f->bytes) || f->rate != rate) break;
        bool info = false;
        // Only the first frame, and only its first 64 bytes, is searched for the tag.
        if (firstFrame)
            for (size_t i = at + 4; i + 4 <= at + std::min<size_t>(f->bytes, 64); ++i)
                if (b.Tag(i, "Xing") || b.Tag(i, "Info")) info = true;
        if (!info) samples += f->samples;
        firstFrame = false;
        at += f->bytes;
    }
    // Example: 1000 layer III frames of 1152 samples at 44100 Hz give 26.122 s, so 26122 ms.
    return MediaLengthMs(static_cast<double>(samples) / rate);
}

}  // namespace

int64_t MediaLengthMs(double seconds) {
    // Adding 0.5 before truncation rounds to the nearest: 1.2345 s gives 1235 ms, and 0.0004 s
    // gives 0.9, so 0.
    const double ms = seconds * 1000.0 + 0.5;
    // Also false for NaN.
    if (!(ms >= 1)) return 0;
    // Compared as doubles before any conversion: one beyond the range of
    // the integer would be undefined.
    if (ms >= static_cast<double>(kMaxMediaLengthMs)) return kMaxMediaLengthMs;
    return static_cast<int64_t>(ms);
}

// Bytes with no known leading tag are tried as MPEG, which still needs two valid frames in a row.
std::optional<MediaInfo> ReadMediaInfo(std::string_view bytes) {
    const Bytes b(bytes);
    std::optional<int64_t> length;
    MediaFormat format;
    if (b.Tag(0, "RIFF") && b.Tag(8, "WAVE")) {
        format = MediaFormat::Wave;
        length = WaveLength(b);
    } else if (b.Tag(0, "MThd")) {
        format = MediaFormat::Midi;
        length = MidiLength(b);
    } else if (b.Tag(0, "OggS")) {
        format = MediaFormat::Ogg;
        length = OggLength(b);
    } else {
        format = MediaFormat::Mpeg;
        length = MpegLength(b);
    }
    if (!length) return std::nullopt;
    return MediaInfo{format, *length};
}

// O_CLOEXEC keeps the descriptor out of any program this process later executes.
std::optional<std::string> ReadMediaFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // The read repeats because read may return fewer bytes than asked for.
        std::string bytes(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A file that yields fewer bytes than its size gives no value; an empty regular file gives
        // an empty string.
        if (got == bytes.size()) content = std::move(bytes);
    }
    close(fd);
    return content;
}

}  // namespace kobri
