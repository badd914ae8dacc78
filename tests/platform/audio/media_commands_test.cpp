// The media-command interpreter on the virtual-clock back end: the command
// sequences the player sends, the alias rules, and what malformed commands
// do (nothing).
#include "platform/audio/media_commands.h"

#include <gtest/gtest.h>

#include "platform/audio/virtual_audio.h"
#include "support/audio_files.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Each test owns a virtual clock: the backend reads now through the first lambda and advances it
// through the second. Tests move time by adding to now directly.
struct MediaFixture : ::testing::Test {
    int64_t now = 0;
    VirtualAudioBackend backend{{[this] { return now; }, [this](int64_t ms) { now += ms; }}};
    MediaCommandInterpreter mci{backend};
    testing::TempFolder dir;
    // One second and a quarter second of sound.
    std::string longPiece = dir.Write("my music/long.wav", testing::MakeWave(8000, 1, 8000, 0));
    std::string shortPiece = dir.Write("short.wav", testing::MakeWave(8000, 1, 2000, 0));

    // Error keeps only the error code of a command. Mode uses Send, which returns the reply text,
    // empty when the alias is not open.
    MediaError Error(const std::string& command) { return mci.Execute(command).error; }
    std::string Mode() { return mci.Send("status ID1 mode"); }
};

TEST_F(MediaFixture, PlaysToTheEndAndRestartsAfterRewinding) {
    EXPECT_EQ(Error("open \"" + longPiece + "\" alias ID1"), MediaError::None);
    EXPECT_EQ(Error("set ID1 time format milliseconds"), MediaError::None);
    EXPECT_EQ(mci.Send("status ID1 length"), "1000");
    EXPECT_EQ(Mode(), "stopped");
    EXPECT_EQ(Error("play ID1"), MediaError::None);
    // At 999 of 1000 ms the piece still plays, and at exactly 1000 it stops.
    now += 999;
    EXPECT_EQ(Mode(), "playing");
    now += 1;
    EXPECT_EQ(Mode(), "stopped");
    // At its end a piece does not play again until it is rewound.
    EXPECT_EQ(Error("play ID1"), MediaError::None);
    EXPECT_EQ(Mode(), "stopped");
    // Trailing blanks are accepted, and seek to 0 is what lets the next play start again.
    for (const char* command : {"stop ID1 ", "seek ID1 to 0", "play ID1 "})
        EXPECT_EQ(Error(command), MediaError::None) << command;
    EXPECT_EQ(Mode(), "playing");
    now += 1000;
    EXPECT_EQ(Mode(), "stopped");
}

TEST_F(MediaFixture, StopKeepsThePositionAndCloseFreesTheAlias) {
    ASSERT_TRUE(mci.Execute("open \"" + longPiece + "\" alias ID1").ok());
    mci.Send("play ID1");
    now += 400;
    mci.Send("stop ID1");
    // Stopped at 400 ms, the piece stays stopped however long passes, then plays the remaining 600
    // ms: still playing at 599, stopped at 600.
    now += 5000;
    EXPECT_EQ(Mode(), "stopped");
    mci.Send("play ID1");
    now += 599;
    EXPECT_EQ(Mode(), "playing");
    now += 1;
    EXPECT_EQ(Mode(), "stopped");

    EXPECT_EQ(Error("close ID1"), MediaError::None);
    EXPECT_FALSE(mci.IsOpen("ID1"));
    EXPECT_EQ(Mode(), "");
    // The short piece's name has no blank, so it may go unquoted; the freed alias takes the 250 ms
    // piece.
    EXPECT_TRUE(mci.Execute("open " + shortPiece + " alias ID1").ok());
    EXPECT_EQ(mci.Send("status ID1 length"), "250");
}

TEST_F(MediaFixture, ASecondOpenUnderATakenAliasFailsAndTheOldPieceKeepsPlaying) {
    ASSERT_TRUE(mci.Execute("open \"" + longPiece + "\" alias ID1").ok());
    mci.Send("play ID1");
    now += 100;
    EXPECT_EQ(Error("open " + shortPiece + " alias ID1"), MediaError::AliasTaken);
    // Aliases compare without regard to case, so id1 is taken too.
    EXPECT_EQ(Error("open " + shortPiece + " alias id1"), MediaError::AliasTaken);
    // The commands that follow act on the old piece.
    EXPECT_EQ(mci.Send("status ID1 length"), "1000");
    mci.Send("play ID1");
    // 100 plus 800 ms is 900, still short of the old piece's 1000.
    now += 800;
    EXPECT_EQ(Mode(), "playing");
    // Other aliases are other devices.
    EXPECT_EQ(Error("open " + shortPiece + " alias ID2"), MediaError::None);
    EXPECT_EQ(mci.Send("status id2 length"), "250");
}

TEST_F(MediaFixture, CommandsOnNoOpenDeviceFailSilently) {
    for (const char* command :
         {"play ID1", "stop ID1", "close ID1", "seek ID1 to 0", "status ID1 mode",
          "status ID1 length", "set ID1 time format milliseconds", "play ID1 ", "stop ID1 "}) {
        const MediaResult r = mci.Execute(command);
        EXPECT_EQ(r.error, MediaError::NoSuchDevice) << command;
        EXPECT_EQ(r.reply, "") << command;
    }
}

TEST_F(MediaFixture, FilesThatCannotBePlayedLeaveTheAliasFree) {
    const std::string text = dir.Write("notes.txt", "not a sound");
    // A missing file, a text file and a folder each fail to open, and none of them claims the
    // alias.
    EXPECT_EQ(Error("open " + dir.path() + "/missing.mid alias ID1"), MediaError::CannotOpen);
    EXPECT_EQ(Error("open " + text + " alias ID1"), MediaError::CannotOpen);
    EXPECT_EQ(Error("open " + dir.path() + " alias ID1"), MediaError::CannotOpen);
    EXPECT_FALSE(mci.IsOpen("ID1"));
}

TEST_F(MediaFixture, MalformedCommandsChangeNothing) {
    // Unquoted, a path with a blank splits into two words: no music.
    EXPECT_EQ(Error("open " + longPiece + " alias ID1"), MediaError::UnknownCommand);
    EXPECT_FALSE(mci.IsOpen("ID1"));

    ASSERT_TRUE(mci.Execute("open " + shortPiece + " alias ID1").ok());
    // The short piece plays while every bad command below is tried, to show that none of them
    // stops, closes or replaces it.
    mci.Send("play ID1");
    struct Case {
        const char* command;
        MediaError error;
    } cases[] = {
        {"", MediaError::BadArgument},
        {"   ", MediaError::BadArgument},
        {"open", MediaError::BadArgument},
        {"open x.wav", MediaError::BadArgument},
        {"open x.wav alias", MediaError::BadArgument},
        {"open x.wav as ID3", MediaError::BadArgument},
        {"open \"\" alias ID3", MediaError::BadArgument},
        {"open \"x.wav alias ID3", MediaError::BadArgument},
        {"play", MediaError::BadArgument},
        {"play ID1 now", MediaError::UnknownCommand},
        {"stop ID1 now", MediaError::UnknownCommand},
        {"close ID1 now", MediaError::UnknownCommand},
        {"seek ID1 to", MediaError::BadArgument},
        {"seek ID1 to -5", MediaError::BadArgument},
        {"seek ID1 to 5x", MediaError::BadArgument},
        {"seek ID1 0", MediaError::BadArgument},
        {"status ID1", MediaError::BadArgument},
        {"status ID1 volume", MediaError::BadArgument},
        {"set ID1 time format frames", MediaError::BadArgument},
        {"pause ID1", MediaError::UnknownCommand},
    };
    for (const auto& c : cases) {
        const MediaResult r = mci.Execute(c.command);
        EXPECT_EQ(r.error, c.error) << c.command;
        EXPECT_EQ(r.reply, "") << c.command;
    }
    // close ID1 now failed, so the device is still open; at 200 of its 250 ms it still plays.
    EXPECT_TRUE(mci.IsOpen("ID1"));
    now += 200;
    EXPECT_EQ(Mode(), "playing");
}

TEST_F(MediaFixture, KeywordsAndAliasesIgnoreCaseAndExtraBlanks) {
    // A tab separates the quoted path from ALIAS, and a blank trails the alias.
    EXPECT_TRUE(mci.Execute("OPEN  \"" + longPiece + "\"\tALIAS Id1 ").ok());
    EXPECT_TRUE(mci.Execute("Play id1").ok());
    EXPECT_EQ(mci.Send("STATUS ID1 MODE "), "playing");
    // ms is accepted as well as milliseconds.
    EXPECT_TRUE(mci.Execute("set ID1 time format ms").ok());
    EXPECT_TRUE(mci.Execute("  close   ID1  ").ok());
    EXPECT_FALSE(mci.IsOpen("id1"));
}

TEST_F(MediaFixture, DevicesCarryOverToAnotherInterpreterWhereTheyStood) {
    ASSERT_TRUE(mci.Execute("open \"" + longPiece + "\" alias ID1").ok());
    mci.Send("play ID1");
    ASSERT_TRUE(mci.Execute("open " + shortPiece + " alias Two").ok());
    mci.Send("play two");
    now += 100;
    mci.Send("stop two");
    now += 300;
    // ID1 has played 400 ms and still plays; two stopped after 100 ms. Aliases come back in lower
    // case, in this order.
    const std::vector<MediaDevice> devices = mci.Devices();
    EXPECT_EQ(devices, (std::vector<MediaDevice>{{"id1", longPiece, 400, true},
                                                 {"two", shortPiece, 100, false}}));

    // Another host's interpreter, with a device of its own that goes.
    int64_t otherNow = 0;
    VirtualAudioBackend otherBackend{
        {[&] { return otherNow; }, [&](int64_t ms) { otherNow += ms; }}};
    MediaCommandInterpreter other{otherBackend};
    ASSERT_TRUE(other.Execute("open " + shortPiece + " alias ID3").ok());
    // Adopt drops ID3, which the adopted list does not name.
    other.Adopt(devices);
    EXPECT_FALSE(other.IsOpen("ID3"));
    EXPECT_EQ(other.Devices(), devices);
    // The playing piece goes on to its end; the stopped one waits.
    otherNow += 599;
    EXPECT_EQ(other.Send("status ID1 mode"), "playing");
    EXPECT_EQ(other.Send("status TWO mode"), "stopped");
    otherNow += 1;
    EXPECT_EQ(other.Send("status ID1 mode"), "stopped");
    // two resumes from 100 of its 250 ms, so 150 remain.
    other.Send("play two");
    otherNow += 149;
    EXPECT_EQ(other.Send("status two mode"), "playing");

    // A piece played to its end stays there; a file gone meanwhile is left
    // out, as an open that fails would leave it.
    const std::vector<MediaDevice> ended = {{"id1", longPiece, 1000, false},
                                            {"id2", dir.path() + "/gone.wav", 0, true}};
    // Adopting again replaces the devices from the first Adopt, two included.
    other.Adopt(ended);
    EXPECT_EQ(other.Devices(), (std::vector<MediaDevice>{ended[0]}));
    other.Send("play ID1");
    // Adopted at its length, id1 does not restart on play, just as at the end of a local play.
    EXPECT_EQ(other.Send("status ID1 mode"), "stopped");
}

// Quotes group a word only when they open it: a quote inside a word is kept as a letter, and an
// unclosed opening quote fails the split.
TEST(SplitMediaCommand, QuotedWordsKeepTheirBlanks) {
    std::vector<std::string> words;
    ASSERT_TRUE(SplitMediaCommand("open \"/a b/c d.mid\" alias ID1 ", words));
    // The trailing blank adds no empty word.
    EXPECT_EQ(words, (std::vector<std::string>{"open", "/a b/c d.mid", "alias", "ID1"}));
    ASSERT_TRUE(SplitMediaCommand("a\"b c\"d", words));
    EXPECT_EQ(words, (std::vector<std::string>{"a\"b", "c\"d"}));
    EXPECT_FALSE(SplitMediaCommand("open \"/a b", words));
}

}  // namespace
}  // namespace kobri
