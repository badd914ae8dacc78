// Writes the demo game's music and sound effects into a folder:
//   bgm_hill.mid   the background music, a standard MIDI file
//   se_chime.wav   a door chime (22.05 kHz, 16-bit, mono)
//   se_wind.wav    a gust of wind (22.05 kHz, 16-bit, mono)
// Every file is read back through the player's own media reader, and its
// length checked, before the program succeeds.
#include <cstdio>
#include <fstream>
#include <string>

#include "hill_song.h"
#include "platform/audio/media_length.h"
#include "wave_synth.h"

namespace {

bool Write(const std::string& folder, const char* name, const std::string& bytes,
           int64_t expectedMs) {
    const auto info = kobri::ReadMediaInfo(bytes);
    if (!info || info->lengthMs != expectedMs) {
        std::fprintf(stderr, "make_demo_sound: %s does not read back as %lld ms\n", name,
                     static_cast<long long>(expectedMs));
        return false;
    }
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_demo_sound: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%-13s %6lld ms  %zu bytes\n", name, static_cast<long long>(info->lengthMs),
                bytes.size());
    return true;
}

int64_t Ms(size_t samples) {
    return static_cast<int64_t>((samples * 1000.0) / demo_sound::kEffectRate + 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: make_demo_sound OUTPUT_FOLDER   (for example examples/demo)\n");
        return 2;
    }
    const std::string folder = argv[1];
    using namespace demo_sound;
    const Song song = HillSong();
    // Eight bars of four beats at the song's tempo.
    const int64_t songMs = 8 * 4 * 60'000 / song.beatsPerMinute;
    bool ok = Write(folder, "bgm_hill.mid", WriteMidi(song), songMs);
    const auto chime = Chime();
    ok = Write(folder, "se_chime.wav", WriteWave(chime, kEffectRate, 0.7f), Ms(chime.size())) && ok;
    const auto gust = Gust();
    ok = Write(folder, "se_wind.wav", WriteWave(gust, kEffectRate, 0.5f), Ms(gust.size())) && ok;
    return ok ? 0 : 1;
}
