// "ディスコンパイル": the binder's own reader copies an entry out as stored.
#include "binder/unbind.h"

#include <gtest/gtest.h>

#include <sstream>

#include "binder/binder_texts.h"
#include "binder/compile.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;
using testing::RecordingView;

// Binds the files (name, content) in order, the first script last, into
// app/game.
std::string BindGame(const BinderFolder& app,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> list;
    for (const auto& [name, content] : files) list.push_back(app.Write("src/" + name, content));
    RecordingView view;
    EXPECT_TRUE(CompileList({app.path()}, list, "game", view)) << view.messages.at(0);
    return app.Read("game");
}

std::string Stored(std::string content) {
    DisguisePrefix(content);
    return content;
}

TEST(Unbind, CopiesTheEntryAsStoredInPiecesOf100Bytes) {
    BinderFolder app;
    const std::string a(250, 'a');
    const std::string game =
        BindGame(app, {{"a.bin", a}, {"empty.dat", ""}, {"pic.bmp", std::string(20000, 'p')},
                       {"top.txt", std::string(1234, 't')}});
    RecordingView view;
    ASSERT_TRUE(Unbind(app.path(), "game", "a.bin", view));
    const std::string out = app.Read("a.bin");
    ASSERT_EQ(out.size(), 300u);
    // The entry as stored, then the next 50 bytes of the game file.
    const size_t at = game.find(Stored(a));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out, game.substr(at, 300));

    // Containment, letter case ignored: "TOP" finds top.txt. The last entry
    // runs to the end of the file, which ends the last piece early.
    ASSERT_TRUE(Unbind(app.path(), "game", "TOP", view));
    EXPECT_EQ(app.Read("TOP"), Stored(std::string(1234, 't')));

    ASSERT_TRUE(Unbind(app.path(), "game", "empty.dat", view));
    EXPECT_EQ(app.Read("empty.dat"), "");
    EXPECT_TRUE(view.messages.empty());
}

TEST(Unbind, OnlyTheFirst99BytesOfTheIndexAreRead) {
    BinderFolder app;
    const std::string longName(40, 'n');
    BindGame(app, {{longName + "1", "1"}, {longName + "2", "2"}, {"late.bin", std::string(20000, 'l')},
                   {"top.txt", "x"}});
    RecordingView view;
    EXPECT_TRUE(Unbind(app.path(), "game", longName + "1", view));
    EXPECT_FALSE(Unbind(app.path(), "game", "late.bin", view));
    EXPECT_EQ(view.messages, std::vector<std::string>{kNoSuchEntry + std::string("late.bin")});
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/late.bin"));
}

TEST(Unbind, FailuresAreShownAndNothingIsWritten) {
    BinderFolder app;
    const std::string game = BindGame(
        app, {{"big.bin", std::string(20000, 'b')}, {"KOBRI.lib.txt", "k"}, {"top.txt", "x"}});
    app.Write("plain", std::string(5000, 'z'));
    struct Case {
        const char* bound;
        const char* name;
        std::string message;
    } cases[] = {
        {"game", "", kEmptyEntryName},
        {"game", "nothere", kNoSuchEntry + std::string("nothere")},
        {"plain", "top", kNoArchive + app.path() + "/plain"},
        {"missing", "top", app.path() + "/missing\r\nファイルが見つかりません。"},
        // The output would replace the player image beside the binder.
        {"game", "KOBRI.lib", kSameFile + app.path() + "/KOBRI.lib"},
    };
    for (const auto& c : cases) {
        RecordingView view;
        EXPECT_FALSE(Unbind(app.path(), c.bound, c.name, view)) << c.name;
        ASSERT_EQ(view.messages.size(), 1u) << c.name;
        EXPECT_EQ(view.messages[0], c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/nothere"));
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/top"));
    EXPECT_EQ(app.Read("game"), game);
    EXPECT_EQ(app.Read("KOBRI.lib"), app.image());
}

TEST(FindStoredEntry, MarkersInAnyLetterCaseAndTokensByContainment) {
    const std::string file = std::string(50, 'P') +
                             "NOW BEGIN FILE INDEX HEADER! 2!bg.bmp! 5! 0!top.txt! 3! 5!"
                             "the END of file index header" +
                             "12345abc";
    std::istringstream a(file);
    StoredEntryLookup found = FindStoredEntry(a, 10, "Top");
    EXPECT_TRUE(found.beginFound && found.endFound && found.matched);
    EXPECT_EQ(found.position, static_cast<int64_t>(file.size()) - 8 + 5);
    EXPECT_EQ(found.size, 3);
    // A size or offset token matches too: " 5" contains "5".
    std::istringstream b(file);
    found = FindStoredEntry(b, 10, "5");
    EXPECT_TRUE(found.matched);
    EXPECT_EQ(found.size, 0);  // token 3 (" 0") is the size, token 4 the offset
    // The scan start lies past the begin marker.
    std::istringstream c(file);
    EXPECT_FALSE(FindStoredEntry(c, 60, "top").beginFound);
    EXPECT_EQ(BinderToken("! 2!bg.bmp! 5!", 7), " 5");
    EXPECT_EQ(BinderToken("!x", 0), "");
}

}  // namespace
}  // namespace kobri::binder
