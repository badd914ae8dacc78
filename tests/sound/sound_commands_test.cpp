// <PlayBGM, <PlaySE and <PlaySEASync on the test host, whose audio answers
// like a real device in virtual time: the media commands sent, the Timer1
// restarts, the waits, the temporary copies of a bound game, and the
// shutdown's last calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/media_length.h"
#include "platform/scripted_events.h"
#include "support/audio_files.h"
#include "support/bound_game.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;
using Commands = std::vector<std::string>;

const std::string kRestart[] = {"stop ID1 ", "seek ID1 to 0", "play ID1 "};

using testing::Slurp;

// Silence of the given length, as an 8 kHz wave.
std::string Wave(int ms) {
    return testing::MakeWave(8000, 1, ms * 8, 0);
}

std::string OpenCommand(const std::string& path) {
    return "open \"" + path + "\" alias ID1";
}

Commands PlayCommands(const std::string& path) {
    return {OpenCommand(path), "set ID1 time format milliseconds", "status ID1 length", "play ID1"};
}

void Append(Commands& to, const Commands& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A tick that finds the music playing, and one that restarts it.
void Tick(Commands& to) {
    to.push_back("status ID1 mode");
}
void TickAndRestart(Commands& to) {
    Tick(to);
    to.insert(to.end(), std::begin(kRestart), std::end(kRestart));
}

void QueueKeyAt(TestPlayer& t, int64_t at) {
    t.host.Queue(ParseScriptedEvents("@" + std::to_string(at) + " key 13"));
}

TEST(PlayBGM, PlaysQuotedPathsAndTimer1RestartsTheEndedPiece) {
    // The piece lasts 1000 ms; ticks come every 500 ms from its start, so it
    // is found ended, and restarted, at 1000 and 2000.
    TestPlayer t;
    const std::string song = t.game.Write("my music/song.wav", Wave(1000));
    QueueKeyAt(t, 2600);
    EXPECT_EQ(t.RunScriptText("<PlayBGM:my music\\song.wav:>\n<Wait Keys>\n<END>"), "end");
    Commands expected = PlayCommands(song);
    Tick(expected);            // 500
    TickAndRestart(expected);  // 1000
    Tick(expected);            // 1500
    TickAndRestart(expected);  // 2000
    Tick(expected);            // 2500
    Append(expected, {"stop ID1", "close ID1"});
    EXPECT_EQ(t.host.mediaCommands(), expected);
    EXPECT_EQ(t.host.now(), 2600);
}

TEST(PlayBGM, APieceShorterThanATickRestartsOnceEveryTick) {
    TestPlayer t;
    t.game.Write("jingle.wav", Wave(300));
    QueueKeyAt(t, 2600);
    EXPECT_EQ(t.RunScriptText("<PlayBGM:jingle.wav:>\n<Wait Keys>\n<END>"), "end");
    const Commands& sent = t.host.mediaCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "status ID1 mode"), 5);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "seek ID1 to 0"), 5);
}

TEST(PlayBGM, StopAndTheNamesThatLookLikeIt) {
    struct Case {
        const char* name;
        bool stops;
    } cases[] = {{"STOP", true}, {"introSTOP", true}, {"stop", false}, {"Stop", false}};
    for (const Case& c : cases) {
        // Until the first stop, the timer ticks from the window's creation
        // and restarts a device that is not there; a stop ends that.
        TestPlayer t;
        QueueKeyAt(t, 1200);
        QueueKeyAt(t, 3000);
        const std::string script =
            std::string("<Wait Keys>\n<PlayBGM:") + c.name + ":>\n<Wait Keys>\n<END>";
        EXPECT_EQ(t.RunScriptText(script), "end") << c.name;
        Commands expected;
        TickAndRestart(expected);  // 500
        TickAndRestart(expected);  // 1000
        if (c.stops) {
            Append(expected, {"stop ID1", "close ID1"});
        } else {
            // Tried as a file of that name, which is not there: no music,
            // no message, and the ticks go on.
            Append(expected, PlayCommands(t.game.path() + "/" + c.name));
            for (int at = 1700; at < 3000; at += 500) TickAndRestart(expected);
        }
        Append(expected, {"stop ID1", "close ID1"});
        EXPECT_EQ(t.host.mediaCommands(), expected) << c.name;
        EXPECT_EQ(t.player->sound.Timer1Enabled, !c.stops) << c.name;
        EXPECT_TRUE(t.host.messages().empty()) << c.name;
    }
}

TEST(PlayBGM, ASecondPieceWithoutAStopLeavesTheFirstPlaying) {
    TestPlayer t;
    const std::string first = t.game.Write("long.wav", Wave(3000));
    const std::string second = t.game.Write("short.wav", Wave(200));
    QueueKeyAt(t, 2600);
    EXPECT_EQ(t.RunScriptText("<PlayBGM:long.wav:>\n<PlayBGM:short.wav:>\n<Wait Keys>\n<END>"),
              "end");
    // The second open fails on the taken alias; the rest acts on the long
    // piece, which plays on without a restart.
    Commands expected = PlayCommands(first);
    Append(expected, PlayCommands(second));
    for (int at = 500; at <= 2500; at += 500) Tick(expected);
    Append(expected, {"stop ID1", "close ID1"});
    EXPECT_EQ(t.host.mediaCommands(), expected);
}

TEST(PlaySE, TheWaitingFormHoldsTheScriptForTheSoundsLength) {
    TestPlayer t;
    const std::string chime = t.game.Write("chime.wav", Wave(700));
    // Left over: each effect call deletes it, in loose mode too.
    const std::string copy = t.player->paths.tempFolder + "/kobri.wav";
    std::ofstream(copy) << "old";
    std::vector<int64_t> startedAt;
    t.host.onLine = [&](int, const std::u16string&) { startedAt.push_back(t.host.now()); };
    EXPECT_EQ(t.RunScriptText("<PlaySE:chime.wav:>\n<PlaySEASync:chime.wav:>\n<END>"), "end");
    EXPECT_EQ(startedAt, (std::vector<int64_t>{0, 700, 700}));
    ASSERT_EQ(t.host.sounds().size(), 3u);
    EXPECT_EQ(t.host.sounds()[0].path, chime);
    EXPECT_EQ(t.host.sounds()[0].flags, 0u);
    EXPECT_EQ(t.host.sounds()[1].path, chime);
    EXPECT_EQ(t.host.sounds()[1].flags, 1u);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// An Ogg file whose last page claims 2^64 - 2 samples at one a second:
// the effect is waited for as long as the script's clock can count, never
// for a length that wrapped round to nothing.
TEST(PlaySE, AnEffectClaimingAnEndlessLengthWaitsAllTheClockCounts) {
    TestPlayer t;
    const std::string header =
        "\x01vorbis" + testing::Raw({0, 0, 0, 0, 1, 1, 0, 0, 0}) + std::string(16, '\0');
    t.game.Write("endless.ogg",
                 testing::OggPage(0, 9, header) + testing::OggPage(~uint64_t{0} - 1, 9, "data"));
    EXPECT_EQ(t.RunScriptText("<PlaySE:endless.ogg:>\n<END>"), "end");
    EXPECT_EQ(t.host.now(), kMaxMediaLengthMs);
}

TEST(PlaySE, MissingEffectsAreSilentAndDoNotWait) {
    TestPlayer t;
    EXPECT_EQ(t.RunScriptText("<PlaySE:none.wav:>\n<END>"), "end");
    EXPECT_EQ(t.host.now(), 0);
    EXPECT_EQ(t.host.sounds().front().path, t.game.path() + "/none.wav");
    EXPECT_TRUE(t.host.messages().empty());
}

TEST(BoundSound, EachSoundIsFetchedAndCopiedBeforeItPlays) {
    TestPlayer t;
    const std::string midi =
        testing::MakeMidi(0, 480, testing::VarLen(960) + testing::Raw({0xFF, 0x2F, 0}));
    const std::string chime = Wave(400);
    testing::WriteBoundGame(t,
                            {{"top.txt",
                              "<PlayBGM:bgm.mid:>\r\n<PlaySE:se.wav:>\r\n<PlaySEASync:se.wav:>\r\n"
                              "<PlayBGM:bgm.mid:>\r\n<Wait Keys>\r\n"},
                             {"bgm.mid", midi},
                             {"se.wav", chime}});
    t.player->startup.scriptName = u"TOP.txt";
    EXPECT_EQ(t.Run(), "waiting");

    const std::string& temp = t.player->paths.tempFolder;
    const std::string music = temp + "/kobri.mid";
    const std::string effect = temp + "/kobri.wav";
    EXPECT_EQ(Slurp(music), midi);
    // Deleted right after each play call; the fetch file keeps the last fetch.
    EXPECT_FALSE(std::filesystem::exists(effect));
    EXPECT_EQ(Slurp(temp + "/KOBRI.Dmy"), midi);
    ASSERT_GE(t.host.sounds().size(), 2u);
    EXPECT_EQ(t.host.sounds()[0].path, effect);
    EXPECT_EQ(t.host.sounds()[0].flags, 0u);
    EXPECT_EQ(t.host.sounds()[1].path, effect);
    EXPECT_EQ(t.host.sounds()[1].flags, 1u);
    // The effect was waited for, the piece opened from the copy and left
    // playing by the second, refused, open.
    EXPECT_EQ(t.host.now(), 400);
    Commands expected = PlayCommands(music);
    Append(expected, PlayCommands(music));
    EXPECT_EQ(t.host.mediaCommands(), expected);
    EXPECT_TRUE(t.host.messages().empty());
}

TEST(BoundSound, ANameThatIsNotStoredGoesToTheErrorDialog) {
    TestPlayer t;
    testing::WriteBoundGame(t, {{"top.txt",
                                 "<PlayBGM:nothere.mid:>\r\n<PlaySE:nothere.wav:>\r\n"
                                 "<END>\r\n"}});
    t.player->startup.scriptName = u"TOP.txt";
    t.host.QueueAnswer(MessageAnswer::Ignore);
    t.host.QueueAnswer(MessageAnswer::Ignore);
    EXPECT_EQ(t.Run(), "end");
    EXPECT_EQ(t.host.messages().size(), 2u);
    EXPECT_EQ(t.host.mediaCommands(), (Commands{"stop ID1", "close ID1"}));
    ASSERT_EQ(t.host.sounds().size(), 1u);  // only the shutdown's
}

TEST(EndProgram, StopsTheMusicAndSilencesAnEffectLast) {
    TestPlayer t;
    const std::string song = t.game.Write("song.wav", Wave(5000));
    t.game.Write("wind.wav", Wave(3000));
    EXPECT_EQ(t.RunScriptText("<PlayBGM:song.wav:>\n<PlaySEASync:wind.wav:>\n<END>"), "end");
    Commands expected = PlayCommands(song);
    Append(expected, {"stop ID1", "close ID1"});
    EXPECT_EQ(t.host.mediaCommands(), expected);
    ASSERT_EQ(t.host.sounds().size(), 2u);
    EXPECT_EQ(t.host.sounds()[1].path, "1");
    EXPECT_EQ(t.host.sounds()[1].flags, 8u);
    EXPECT_EQ(t.host.soundingEffect(), "");
}

}  // namespace
}  // namespace kobri
