// The sound-effect call on the virtual-clock back end: waiting, not
// waiting, replacing, looping, and the calls that only silence.
#include "platform/audio/play_sound.h"

#include <gtest/gtest.h>

#include "platform/audio/virtual_audio.h"
#include "support/audio_files.h"
#include "support/test_player.h"

namespace kobri {
namespace {

struct SoundFixture : ::testing::Test {
    int64_t now = 0;
    VirtualAudioBackend backend{{[this] { return now; }, [this](int64_t ms) { now += ms; }}};
    testing::TempFolder dir;
    std::string chime = dir.Write("chime.wav", testing::MakeWave(11025, 2, 11025 * 7 / 10, 880));
    std::string knock = dir.Write("knock.wav", testing::MakeWave(8000, 1, 800, 200));
};

TEST_F(SoundFixture, WaitingCallReturnsWhenTheSoundHasEnded) {
    EXPECT_TRUE(PlaySoundFile(backend, chime, 0));
    EXPECT_EQ(now, 700);
    EXPECT_EQ(backend.SoundingEffect(), "");
}

TEST_F(SoundFixture, AsyncCallReturnsAtOnceAndANewEffectReplacesTheOld) {
    EXPECT_TRUE(PlaySoundFile(backend, chime, kSoundAsync));
    EXPECT_EQ(now, 0);
    now += 50;
    EXPECT_EQ(backend.SoundingEffect(), chime);
    EXPECT_TRUE(PlaySoundFile(backend, knock, kSoundAsync));
    EXPECT_EQ(backend.SoundingEffect(), knock);
    now += 100;
    EXPECT_EQ(backend.SoundingEffect(), "");
}

TEST_F(SoundFixture, LoopsOnlyWithoutWaitingAndCallsThatCannotPlaySilence) {
    EXPECT_TRUE(PlaySoundFile(backend, knock, kSoundAsync | kSoundLoop));
    now += 60'000;
    EXPECT_EQ(backend.SoundingEffect(), knock);
    // The player's last call before it ends: a name that is no file, with
    // the loop flag alone. It plays nothing, waits for nothing, and stops
    // the loop.
    EXPECT_FALSE(PlaySoundFile(backend, "1", kSoundLoop));
    EXPECT_EQ(now, 60'000);
    EXPECT_EQ(backend.SoundingEffect(), "");

    PlaySoundFile(backend, chime, kSoundAsync);
    EXPECT_FALSE(PlaySoundFile(backend, dir.path() + "/missing.wav", 0));
    EXPECT_EQ(now, 60'000);
    EXPECT_EQ(backend.SoundingEffect(), "");
}

}  // namespace
}  // namespace kobri
