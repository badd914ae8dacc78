// A bound game's temporary files: the fetch file and the copies music and
// sound effects play from. Runs that share a Windows folder (two games, or
// two runs of one game under one KOBRI_WINDOWS_DIR) must never write, read
// or delete each other's, and a link planted at one of their names must
// never lead a run to write through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "player/engine/shutdown.h"
#include "player/resources/fetch_resource.h"
#include "support/audio_files.h"
#include "support/bound_game.h"
#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;
using testing::TestPlayer;
using testing::WriteBoundGame;

// Where a run keeps the temporary file of this name.
std::string TempPath(const Player& player, const std::string& name) {
    return player.paths.tempFolder + "/" + name;
}

// The file an open command of the music device names.
std::string OpenedPath(const std::vector<std::string>& commands) {
    for (const std::string& c : commands)
        if (c.rfind("open \"", 0) == 0) return c.substr(6, c.find('"', 6) - 6);
    return std::string();
}

std::string Midi(int lengthTicks) {
    return testing::MakeMidi(0, 480, testing::VarLen(lengthTicks) + testing::Raw({0xFF, 0x2F, 0}));
}

TEST(TemporaryFiles, RunsSharingAWindowsFolderKeepTheirOwn) {
    TestPlayer a;
    TestPlayer b(a.windows.path());
    const std::string musicA = Midi(960), musicB = Midi(480);
    const std::string script = "<PlayBGM:bgm.mid:>\r\n<Wait Keys>\r\n";
    WriteBoundGame(a, {{"top.txt", script}, {"bgm.mid", musicA}, {"note.txt", "A"}});
    WriteBoundGame(b, {{"top.txt", script}, {"bgm.mid", musicB}, {"note.txt", "B"}});
    a.player->startup.scriptName = u"TOP.txt";
    b.player->startup.scriptName = u"TOP.txt";
    ASSERT_EQ(a.Run(), "waiting");
    ASSERT_EQ(b.Run(), "waiting");

    // Each piece keeps playing from a copy the other run never touched.
    const std::string playedA = OpenedPath(a.host.mediaCommands());
    const std::string playedB = OpenedPath(b.host.mediaCommands());
    EXPECT_NE(playedA, playedB);
    EXPECT_EQ(Slurp(playedA), musicA);
    EXPECT_EQ(Slurp(playedB), musicB);
    FetchResource(*a.player, u"note.txt");
    FetchResource(*b.player, u"note.txt");
    EXPECT_EQ(Slurp(FetchTempFile(*a.player)), "A");
    EXPECT_EQ(Slurp(FetchTempFile(*b.player)), "B");

    // The end of one run removes its own files only.
    EXPECT_THROW(EndProgram(*b.player, EndReason::End), ProgramEnded);
    EXPECT_FALSE(fs::exists(FetchTempFile(*b.player)));
    EXPECT_FALSE(fs::exists(playedB));
    EXPECT_EQ(Slurp(FetchTempFile(*a.player)), "A");
    EXPECT_EQ(Slurp(playedA), musicA);
}

// Links of both kinds at the names a fetch and its copy write: the run
// writes files of its own in their place and the files linked to keep
// their bytes.
TEST(TemporaryFiles, ALinkAtATemporaryNameIsReplacedNotWrittenThrough) {
    const std::string music = Midi(960);
    const std::string effect = testing::MakeWave(8000, 1, 8 * 400, 0);
    struct Case {
        const char* line;
        const char* copy;  // the copy the command plays from
        bool symbolic;
    } cases[] = {
        {"<PlayBGM:bgm.mid:>", "kobri.mid", true}, {"<PlayBGM:bgm.mid:>", "kobri.mid", false},
        {"<PlaySE:se.wav:>", "kobri.wav", true},   {"<PlaySE:se.wav:>", "kobri.wav", false},
        {"<Image Load:pic.bmp:>", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.symbolic ? " symbolic" : " hard"));
        TestPlayer t;
        testing::TempFolder elsewhere;
        WriteBoundGame(t, {{"top.txt", std::string(c.line) + "\r\n<Wait Keys>\r\n"},
                           {"bgm.mid", music},
                           {"se.wav", effect},
                           {"pic.bmp", "not a picture"}});
        t.player->startup.scriptName = u"TOP.txt";
        std::vector<std::pair<std::string, std::string>> planted;  // victim, link
        for (const char* name : {"KOBRI.Dmy", c.copy}) {
            if (!name) continue;
            const std::string victim = elsewhere.Write(name, std::string("keep ") + name);
            const std::string link = TempPath(*t.player, name);
            fs::create_directories(fs::path(link).parent_path());
            ASSERT_EQ(c.symbolic ? symlink(victim.c_str(), link.c_str())
                                 : ::link(victim.c_str(), link.c_str()),
                      0);
            planted.emplace_back(victim, link);
        }
        if (!c.copy) t.host.QueueAnswer(MessageAnswer::Ignore);  // the picture cannot be read
        EXPECT_EQ(t.Run(), "waiting");
        for (const auto& [victim, link] : planted)
            EXPECT_EQ(Slurp(victim), "keep " + fs::path(victim).filename().string());
        if (c.copy && std::string(c.copy) == "kobri.mid") {
            EXPECT_EQ(Slurp(OpenedPath(t.host.mediaCommands())), music);
        } else if (c.copy) {
            // Waited for by its real length: the copy held the effect.
            EXPECT_EQ(t.host.now(), 400);
        }
    }
}

}  // namespace
}  // namespace kobri
