// Start-up decision, closing and the end of the program.
#include "player/engine/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/bound_format.h"
#include "platform/encoding.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;

// Tests for how the player starts and stops. The pure helpers take plain values: FileNamePart gets
// a path, DecideStartup gets a filled StartupFacts, GameFolderName gets ResourcePaths and a bound
// mode. The other tests use a TestPlayer, which writes files into temporary game and save folders,
// queues keys, answers and close events for its host, and records captions, dialog messages and
// executed lines. Each case builds its own TestPlayer or facts, so no state carries over between
// cases.
TEST(FileNamePart, TextAfterTheLastSeparator) {
    EXPECT_EQ(FileNamePart(u"C:\\games\\story\\a.txt"), u"a.txt");
    // What a shell or a file manager passes.
    EXPECT_EQ(FileNamePart(u"/home/me/story/a.txt"), u"a.txt");
    EXPECT_EQ(FileNamePart(u"./b.txt"), u"b.txt");
    // Both "/" and "\" count as separators, and the last one of either kind ends the folder part,
    // so a blank inside the folder name does not matter.
    EXPECT_EQ(FileNamePart(u"/home/me/my story\\c.txt"), u"c.txt");
    EXPECT_EQ(FileNamePart(u"/home/me/"), u"");
    EXPECT_EQ(FileNamePart(u"a.txt"), u"a.txt");
    EXPECT_EQ(FileNamePart(u"C:\\games\\"), u"");
    EXPECT_EQ(FileNamePart(u""), u"");
    // Quotes are not stripped: the quoted name comes back unchanged.
    EXPECT_EQ(FileNamePart(u"\"q a.txt\""), u"\"q a.txt\"");
}

TEST(DecideStartup, DecisionTable) {
    // The size of the player's own file is compared with a threshold derived from the image size.
    // A file exactly at the threshold counts as bound, and one byte less does not.
    const int64_t s = 100000;
    const int64_t threshold = BoundThresholdFor(s);
    struct Case {
        int64_t ownSize;
        bool top;
        const char16_t* commandLine;
        StartChoice choice;
        int16_t bound;
        const char16_t* script;
    } cases[] = {
        {threshold, true, u"x.txt", StartChoice::Bound, 1, u"TOP.txt"},
        {threshold, false, u"", StartChoice::Bound, 1, u"TOP.txt"},
        {threshold - 1, true, u"x.txt", StartChoice::LooseTop, 0, u"Top.txt"},
        {threshold - 1, false, u"C:\\games\\story\\a.txt", StartChoice::CommandLine, 0, u"a.txt"},
        {threshold - 1, false, u"dir\\", StartChoice::CommandLine, 0, u""},
        {threshold - 1, false, u"/home/me/story/a.txt", StartChoice::CommandLine, 0, u"a.txt"},
        {threshold - 1, false, u"", StartChoice::Launcher, 0, u""},
        {-1, false, u"b.txt", StartChoice::CommandLine, 0, u"b.txt"},  // own file missing
    };
    // The rows show the order of precedence. Bound mode wins over a readable loose top script and
    // over the command line. A loose top script wins over the command line. The launcher is chosen
    // only when there is no loose top script and the command line is empty. An own size of -1
    // means the file is missing.
    for (const auto& c : cases) {
        StartupFacts f;
        f.ownFileSize = c.ownSize;
        f.playerImageSize = s;
        f.looseTopReadable = c.top;
        f.commandLine = c.commandLine;
        const StartupDecision d = DecideStartup(f);
        EXPECT_EQ(d.choice, c.choice) << c.ownSize << " " << Utf16ToUtf8(c.commandLine);
        EXPECT_EQ(d.boundMode, c.bound);
        EXPECT_EQ(d.scriptName, c.script);
    }
}

TEST(GatherStartupFacts, LooksAtTheOwnFileAndTopTxtWithoutRegardToCase) {
    TestPlayer t;
    // The own program file here is the one named KOBRI in the game folder. TOP.TXT in upper case
    // still counts as the loose top script.
    t.game.Write("KOBRI", std::string(1234, 'x'));
    t.game.Write("TOP.TXT", "<END>");
    const StartupFacts f = GatherStartupFacts(t.player->paths, u"a.txt");
    EXPECT_EQ(f.ownFileSize, 1234);
    EXPECT_TRUE(f.looseTopReadable);

    TestPlayer t2;
    const StartupFacts f2 = GatherStartupFacts(t2.player->paths, u"");
    // With neither file present, the size reads -1 rather than 0.
    EXPECT_EQ(f2.ownFileSize, -1);
    EXPECT_FALSE(f2.looseTopReadable);
}

TEST(GameFolderName, ABoundGameByItsProgramALooseOneByItsFolder) {
    struct Case {
        const char* appFolder;
        const char* ownProgramFile;
        int16_t bound;
        const char* name;
    } cases[] = {
        {"/home/me/games/story", "/home/me/games/story/story-game", 1, "story-game"},
        {"/home/me/games/story", "/home/me/games/story/KOBRI", 0, "story"},
        // A game started from the launcher or the command line is the
        // player's folder too.
        {"/usr/lib/kobri", "/usr/lib/kobri/KOBRI", 0, "kobri"},
        {"/", "/KOBRI", 0, ""},
        {"/", "/game", 1, "game"},
    };
    // Bound mode 1 names the game after its program file. Mode 0 takes the last folder name, and
    // the root folder gives an empty name.
    for (const Case& c : cases) {
        ResourcePaths paths;
        paths.appFolder = c.appFolder;
        paths.ownProgramFile = c.ownProgramFile;
        EXPECT_EQ(GameFolderName(paths, c.bound), c.name) << c.ownProgramFile;
    }
}

TEST(GameWindow, CaptionAtLoadStaysUntilAScriptSetsOne) {
    TestPlayer t;
    t.host.QueueKey(13);
    EXPECT_EQ(t.RunScriptText("Hello\n<END>"), "end");
    // No script line set a caption, so the caption shown while loading is kept.
    EXPECT_EQ(t.host.caption(), u"ただいまヘッダ解析中です。少々お待ちください。");
    TestPlayer t2;
    EXPECT_EQ(t2.RunScriptText("<SetCaption:mine:>\n<END>"), "end");
    EXPECT_EQ(t2.host.caption(), u"mine");
}

TEST(CloseRequest, WithoutJumpAtCloseEndsAndCleansUp) {
    TestPlayer t;
    // These files sit in the temporary folder so that the test checks that closing removes the
    // whole folder, while a save in the save folder survives.
    const std::string& temp = t.player->paths.tempFolder;
    for (const char* name : {"KOBRI.Dmy", "kobri.mid", "kobri.wav"})
        std::ofstream(temp + "/" + name) << "x";
    t.windows.Write("slot.dat", "a save");
    ScriptedEvent close;
    close.kind = ScriptedEvent::Kind::Close;
    t.host.Queue(close);
    EXPECT_EQ(t.RunScriptText("Hello\n<END>"), "closed");
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(std::filesystem::exists(t.windows.path() + "/slot.dat"));
}

TEST(CloseRequest, WithJumpAtCloseEndsTheWaitAndJumps) {
    TestPlayer t;
    ScriptedEvent close;
    close.kind = ScriptedEvent::Kind::Close;
    t.host.Queue(close);
    std::vector<int> lines;
    t.host.onLine = [&](int i, const std::u16string&) { lines.push_back(i); };
    EXPECT_EQ(t.RunScriptText("<JumpAtClose:10001:>\nHello\n<END>\n//x10001\n<Jump to:5000:>"),
              "idle");
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(t.player->input.KeyFlag, 1);
    EXPECT_EQ(t.player->input.KeyCode, 1);
    EXPECT_EQ(t.player->input.MouseButton, 1);
}

TEST(CloseRequest, JumpAtCloseZeroRestoresTheDefault) {
    TestPlayer t;
    ScriptedEvent close;
    close.kind = ScriptedEvent::Kind::Close;
    t.host.Queue(close);
    // A target of 0 clears the earlier target, so a close ends the program as it would with no
    // JumpAtClose.
    EXPECT_EQ(t.RunScriptText("<JumpAtClose:10001:>\n<JumpAtClose:0:>\nHello\n<END>\n//x10001"),
              "closed");
}

TEST(CloseRequest, EndsAChoiceWithTheSecondEntry) {
    TestPlayer t;
    // A ChoiceActive of -1 stands for a choice in progress. OnCloseRequest ends it with entry 1
    // and sends both the choice override and the current line to CloseTarget.
    t.player->startup.CloseTarget = 7;
    t.player->choice.ChoiceActive = -1;
    t.player->OnCloseRequest();
    EXPECT_EQ(t.player->choice.ChoiceActive, 0);
    EXPECT_EQ(t.player->choice.ChoiceIndex, 1);
    EXPECT_EQ(t.player->choice.ChoiceOverride, 7);
    EXPECT_EQ(t.player->script.CurrentLine, 7);
}

}  // namespace
}  // namespace kobri
