// The real back end on SDL's dummy audio driver: a short MIDI piece through
// FluidSynth and the SoundFont, and a short wave effect, while a tap on the
// mixer's output checks that sound was actually made.
#include "platform/audio/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/media_commands.h"
#include "platform/audio/play_sound.h"
#include "support/audio_files.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using Clock = std::chrono::steady_clock;

// The loudest sample the mixer has put out since the last reset.
struct OutputTap {
    std::atomic<int> peak{0};
    static void Listen(void* self, Uint8* stream, int length) {
        auto* tap = static_cast<OutputTap*>(self);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        int loudest = tap->peak.load();
        for (int i = 0; i < length / 2; ++i) loudest = std::max(loudest, std::abs(samples[i]));
        tap->peak.store(loudest);
    }
};

int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Two quarter notes at 120 beats a minute: one second of piano.
std::string OneSecondOfPiano() {
    using testing::Raw;
    using testing::VarLen;
    std::string t;
    t += VarLen(0) + Raw({0xC0, 0});        // piano
    t += VarLen(0) + Raw({0x90, 60, 100});  // C4 on
    t += VarLen(480) + Raw({60, 0});        // off (running status, velocity 0)
    t += VarLen(0) + Raw({64, 100});        // E4 on
    t += VarLen(480) + Raw({64, 0});        // off
    t += VarLen(0) + Raw({0xFF, 0x2F, 0});  // end of track
    return testing::MakeMidi(0, 480, t);
}

TEST(SdlAudio, PlaysMidiAndAWaveOnTheDummyDevice) {
    // Never on a real device, whatever the caller's environment says.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(ChosenSoundFonts().empty()) << "no General MIDI SoundFont is installed";

    testing::TempFolder dir;
    // A folder with a blank: the open command must quote the path.
    const std::string midi = dir.Write("music folder/tune.mid", OneSecondOfPiano());
    const std::string wave = dir.Write("se.wav", testing::MakeWave(22050, 1, 22050 * 3 / 10, 660));

    auto backend = CreateSdlAudioBackend();
    MediaCommandInterpreter mci(*backend);
    ASSERT_TRUE(mci.Execute("open \"" + midi + "\" alias ID1").ok()) << Mix_GetError();
    OutputTap tap;
    Mix_SetPostMix(&OutputTap::Listen, &tap);

    EXPECT_TRUE(mci.Execute("set ID1 time format milliseconds").ok());
    EXPECT_EQ(mci.Send("status ID1 length"), "1000");
    EXPECT_EQ(mci.Send("status ID1 mode"), "stopped");
    const auto start = Clock::now();
    ASSERT_TRUE(mci.Execute("play ID1").ok());
    EXPECT_EQ(mci.Send("status ID1 mode"), "playing");
    while (mci.Send("status ID1 mode") == "playing" && MsSince(start) < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int64_t played = MsSince(start);
    EXPECT_EQ(mci.Send("status ID1 mode"), "stopped");
    EXPECT_GE(played, 800);
    EXPECT_LE(played, 1600);
    EXPECT_GT(tap.peak.load(), 500) << "the MIDI piece made no sound";
    std::printf("MIDI: played %lld ms, peak %d\n", static_cast<long long>(played), tap.peak.load());

    // At its end the piece stays silent until rewound; then it plays again.
    EXPECT_TRUE(mci.Execute("play ID1").ok());
    EXPECT_EQ(mci.Send("status ID1 mode"), "stopped");
    mci.Send("stop ID1 ");
    mci.Send("seek ID1 to 0");
    mci.Send("play ID1 ");
    EXPECT_EQ(mci.Send("status ID1 mode"), "playing");
    EXPECT_TRUE(mci.Execute("close ID1").ok());
    EXPECT_FALSE(Mix_PlayingMusic());

    tap.peak = 0;
    const auto effectStart = Clock::now();
    EXPECT_TRUE(PlaySoundFile(*backend, wave, 0));
    const int64_t waited = MsSince(effectStart);
    EXPECT_GE(waited, 280);
    EXPECT_LE(waited, 700);
    EXPECT_GT(tap.peak.load(), 2000) << "the wave made no sound";
    std::printf("wave: waited %lld ms, peak %d\n", static_cast<long long>(waited), tap.peak.load());

    const auto asyncStart = Clock::now();
    EXPECT_TRUE(PlaySoundFile(*backend, wave, 1));
    EXPECT_LT(MsSince(asyncStart), 100);
    EXPECT_TRUE(Mix_Playing(0));
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(SdlAudio, WithoutASoundDeviceEverythingFailsQuietlyAndAtOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::TempFolder dir;
    const std::string wave = dir.Write("se.wav", testing::MakeWave(22050, 1, 22050, 660));
    {
        auto backend = CreateSdlAudioBackend();
        MediaCommandInterpreter mci(*backend);
        const auto start = Clock::now();
        EXPECT_EQ(mci.Execute("open \"" + wave + "\" alias ID1").error, MediaError::CannotOpen);
        EXPECT_EQ(mci.Send("status ID1 mode"), "");
        EXPECT_FALSE(PlaySoundFile(*backend, wave, 0));
        EXPECT_FALSE(PlaySoundFile(*backend, wave, 1));
        EXPECT_LT(MsSince(start), 500);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace kobri
