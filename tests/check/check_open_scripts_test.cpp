// The checker as an editor uses it: scripts held open stand in for their
// files, open scripts no script names are checked too, and the "did you
// mean" of a finding comes with the slip and the fix spelt out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_player.h"
#include "tools/check/script_check.h"
#include "tools/game_files/game_source.h"

namespace kobri {
namespace {

using testing::TempFolder;

std::vector<std::string> Described(const std::vector<check::Finding>& findings,
                                   const std::string& folder) {
    std::vector<std::string> out;
    for (const check::Finding& f : findings) {
        std::string file = f.file;
        if (file.rfind(folder + "/", 0) == 0) file = file.substr(folder.size() + 1);
        out.push_back(file + ":" + std::to_string(f.line) + ": " + f.kind);
    }
    return out;
}

TEST(CheckOpenScripts, UnsavedTextStandsInForTheFile) {
    TempFolder game;
    game.Write("top.txt", "<File Change to:b.txt:10001:>\r\n");
    game.Write("b.txt", "//10001\r\n<END>\r\n");
    const GameSource source = GameSource::Open(game.path());
    ASSERT_TRUE(check::CheckGame(source).empty());

    // The open b.txt has lost its label and misspells a command; top.txt's
    // jump into it is checked against the unsaved text. The name is given in
    // another letter case than the file's: it is still the same script.
    const std::vector<check::OpenScript> open = {{u"B.TXT", "<SetFalg:1:1:>\n<END>\n"}};
    EXPECT_EQ(Described(check::CheckGame(source, open), game.path()),
              (std::vector<std::string>{"top.txt:1: missing-label", "b.txt:1: unknown-command"}));
    // The files on disk are untouched.
    EXPECT_TRUE(check::CheckGame(source).empty());
}

TEST(CheckOpenScripts, OpenScriptsNoScriptNamesAreCheckedAfterTheGame) {
    TempFolder game;
    game.Write("top.txt", "<Jump to:10009:>\r\n");
    game.Write("side.txt", "disk text\r\n");
    game.Write("next.txt", "<SetFalg:2:2:>\r\n");
    const GameSource source = GameSource::Open(game.path());
    const std::vector<check::OpenScript> open = {
        {u"side.txt", "<Hlod:10:>\r\n<File Change to:next.txt:-1:>\r\n"},
        // A name the game has no file for stands for nothing.
        {u"unsaved.txt", "<SetFalg:1:1:>\r\n"},
    };
    EXPECT_EQ(Described(check::CheckGame(source, open), game.path()),
              (std::vector<std::string>{"top.txt:1: missing-label", "side.txt:1: unknown-command",
                                        "next.txt:1: unknown-command"}));
}

TEST(CheckOpenScripts, BytesThatAreNeitherEncodingAreReportedFromTheOpenText) {
    TempFolder game;
    game.Write("top.txt", "<END>\r\n");
    const GameSource source = GameSource::Open(game.path());
    const std::vector<check::OpenScript> open = {{u"top.txt", "ok\r\n\x82\xa0\x82\r\n<END>\r\n"}};
    EXPECT_EQ(Described(check::CheckGame(source, open), game.path()),
              (std::vector<std::string>{"top.txt:2: undecodable"}));
}

TEST(CheckOpenScripts, DidYouMeanComesWithTheSlipAndTheFix) {
    struct Case {
        const char* line;
        const char* kind;
        const char* written;
        const char* meant;
    } cases[] = {
        {"<SetFalg:1:1:>", "unknown-command", "<SetFalg", "<SetFlag"},
        // The ">" of a keyword without arguments stays out of the fix.
        {"<EDN>", "unknown-command", "<EDN", "<END"},
        {"<Image Load:bg_rom.bmp:>", "missing-file", "bg_rom.bmp", "bg_room.bmp"},
        // Only the file's own name is replaced, its folder part stays.
        {"<Image Load:pics/bg_rom.bmp:>", "missing-file", "bg_rom.bmp", "bg_room.bmp"},
        {"Score: %Falg01%", "misspelt-variable", "%Falg01%", "%Flag01%"},
    };
    for (const Case& c : cases) {
        TempFolder game;
        game.Write("top.txt", std::string(c.line) + "\r\n<END>\r\n");
        game.Write("bg_room.bmp", "x");
        const std::vector<check::Finding> findings =
            check::CheckGame(GameSource::Open(game.path()));
        ASSERT_EQ(findings.size(), 1u) << c.line;
        EXPECT_EQ(findings[0].kind, c.kind) << c.line;
        ASSERT_TRUE(findings[0].suggestion.has_value()) << c.line;
        EXPECT_EQ(findings[0].suggestion->written, c.written) << c.line;
        EXPECT_EQ(findings[0].suggestion->meant, c.meant) << c.line;
    }
    // A finding with no near name suggests nothing.
    TempFolder game;
    game.Write("top.txt", "<Frobnicate:1:>\r\n");
    const std::vector<check::Finding> findings = check::CheckGame(GameSource::Open(game.path()));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_FALSE(findings[0].suggestion.has_value());
}

}  // namespace
}  // namespace kobri
