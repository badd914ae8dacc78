// Reading stored files out of a bound game's own program file.
#include "player/resources/fetch_resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "archive/bound_format.h"
#include "platform/script_error.h"
#include "support/bound_game.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;
using testing::WriteBoundGame;

using testing::Slurp;

TEST(FetchResource, FindsNamesWithoutRegardToCaseAndRestoresTheBytes) {
    TestPlayer t;
    std::string big(40962, '\0');
    // Multiplying by 7 varies every byte, and 40962 bytes reaches past the end of the disguised
    // prefix tested below, so both the substituted part and the plain tail must come back intact.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    WriteBoundGame(t, {{"bg.bmp", big}, {"empty.dat", ""}, {"top.txt", "<END>\r\n"}});
    // Each spelling must find the same entry, so the name lookup ignores case.
    for (const char16_t* name : {u"top.txt", u"TOP.txt", u"Top.Txt"}) {
        FetchResource(*t.player, name);
        EXPECT_EQ(Slurp(FetchTempFile(*t.player)), "<END>\r\n");
    }
    FetchResource(*t.player, u"bg.bmp");
    EXPECT_EQ(Slurp(FetchTempFile(*t.player)), big);
    // A zero-length entry still yields an existing, empty fetch file.
    FetchResource(*t.player, u"empty.dat");
    EXPECT_EQ(Slurp(FetchTempFile(*t.player)), "");
}

TEST(FetchResource, MissingNamesFoldersAndDamagedArchivesFail) {
    TestPlayer t;
    WriteBoundGame(t, {{"top.txt", "<END>\r\n"}});
    FetchResource(*t.player, u"top.txt");
    // A name that is not stored leaves an empty temporary file, not the
    // previous resource, and reports the error.
    EXPECT_THROW(FetchResource(*t.player, u"img\\top.txt"), ScriptError);
    EXPECT_EQ(Slurp(FetchTempFile(*t.player)), "");
    EXPECT_THROW(FetchResource(*t.player, u"nothere.bmp"), ScriptError);

    TestPlayer damaged;
    // 200000 filler bytes with no markers: in bound mode the index cannot be found, so even a
    // stored-looking name fails.
    std::ofstream(damaged.player->paths.ownProgramFile, std::ios::binary)
        << std::string(200000, 'x');
    damaged.player->startup.BoundMode = 1;
    EXPECT_THROW(FetchResource(*damaged.player, u"top.txt"), ScriptError);
}

// Returns the ScriptError text, or "(no error)" if the fetch succeeds, so the exact message can be
// compared.
std::string ErrorText(Player& player, const std::u16string& name) {
    try {
        FetchResource(player, name);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(FetchResource, ErrorsNameTheResourceOrTheDamageAndTheIndexIsReadOnce) {
    TestPlayer t;
    WriteBoundGame(t, {{"top.txt", "<END>\r\n"}});
    EXPECT_EQ(ErrorText(*t.player, u"missing.bmp"), "ファイルが見つかりません。 (missing.bmp)");

    // A begin marker without an end marker in its block.
    TestPlayer cut;
    const int64_t imageSize = cut.player->paths.playerImageSize;
    std::ofstream(cut.player->paths.ownProgramFile, std::ios::binary)
        << std::string(static_cast<size_t>(imageSize), 'P') << kBeginMarker << " 1!top.txt! 7! 0!"
        << std::string(20000, 'x');
    cut.player->startup.BoundMode = 1;
    EXPECT_NE(ErrorText(*cut.player, u"top.txt").find("ゲームのデータが壊れています。"),
              std::string::npos);
    EXPECT_EQ(Slurp(FetchTempFile(*cut.player)), "");
    // Mending the file does not help this run: the index block was read.
    std::ofstream(cut.player->paths.ownProgramFile, std::ios::app | std::ios::binary)
        << kEndMarker << "<END>\r\n";
    EXPECT_THROW(FetchResource(*cut.player, u"top.txt"), ScriptError);

    // An entry whose numbers reach past the end of the program file.
    TestPlayer past;
    WriteBoundGame(past, {{"top.txt", "<END>\r\n"}});
    std::string bytes = Slurp(past.player->paths.ownProgramFile);
    // Raises the stored size from 7 to 9, so the entry claims two bytes beyond what was written.
    bytes.replace(bytes.find("! 7!"), 4, "! 9!");
    std::ofstream(past.player->paths.ownProgramFile, std::ios::binary) << bytes;
    EXPECT_NE(ErrorText(*past.player, u"top.txt").find("ゲームのデータが壊れています。"),
              std::string::npos);
    EXPECT_EQ(Slurp(FetchTempFile(*past.player)), "");
}

TEST(FetchResource, UnBindedPrefixCopiesALooseFile) {
    TestPlayer t;
    WriteBoundGame(t, {{"top.txt", "<END>\r\n"}});
    t.game.Write("bg.bmp", "loose bytes");
    // The case-sensitive UnBinded# prefix reads bg.bmp from the game folder instead of the index.
    FetchResource(*t.player, u"UnBinded#bg.bmp");
    EXPECT_EQ(Slurp(FetchTempFile(*t.player)), "loose bytes");
    // The prefix is case-sensitive: otherwise it is an ordinary stored name.
    EXPECT_EQ(ErrorText(*t.player, u"unbinded#bg.bmp"),
              "ファイルが見つかりません。 (unbinded#bg.bmp)");
    EXPECT_THROW(FetchResource(*t.player, u"UnBinded#none.bmp"), ScriptError);
    EXPECT_EQ(Slurp(FetchTempFile(*t.player)), "");
}

TEST(FetchResource, ABoundGameRunsItsStoredScript) {
    TestPlayer t;
    WriteBoundGame(t, {{"chapter2.txt", "<SetCaption:two:>\r\n<END>\r\n"},
                       {"top.txt", "//start\r\n<File Change to:chapter2.txt:-1:>\r\n"}});
    // The startup name differs in case from the stored top.txt, and its File Change must load
    // chapter2.txt from the same index.
    t.player->startup.scriptName = u"TOP.txt";
    EXPECT_EQ(t.Run(), "end");
    EXPECT_EQ(t.host.caption(), u"two");
}

TEST(IndexToken, TokensBetweenBangs) {
    const std::string index =
        "! 2!bg.bmp! 30000! 0!top.txt! 300! 30000!The end of File Index Header";
    struct Case {
        int k;
        const char* expected;
    } cases[] = {{0, " 2"},      {1, "bg.bmp"}, {2, " 30000"}, {3, " 0"},
                 {4, "top.txt"}, {6, " 30000"}, {7, " 30000"}, {99, " 30000"}};
    for (const auto& c : cases) EXPECT_EQ(IndexToken(index, c.k), c.expected) << c.k;
    EXPECT_EQ(IndexToken("no bangs", 0), "");
    EXPECT_EQ(IndexToken("one!", 0), "");
}

TEST(StoredFileSubstitution, IsSelfInverseAndDisguisesOnlyThePrefix) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(StoredFileSubstitution(StoredFileSubstitution(static_cast<uint8_t>(b))), b);
    std::string data(40962, 'a');
    DisguisePrefix(data);
    // Index 40960 is changed but 40961 is not, so exactly 40961 bytes are disguised.
    EXPECT_NE(data[40960], 'a');
    EXPECT_EQ(data[40961], 'a');
}

}  // namespace
}  // namespace kobri
