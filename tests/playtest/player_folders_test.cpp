// The real player's folders: each game saves in a folder of its own below
// $XDG_DATA_HOME/kobri, finds the saves every game used to share there, and
// leaves no temporary file behind when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;

using testing::RunCommand;
using testing::Slurp;

struct Desktop {
    testing::TempFolder work;
    std::string data = work.path() + "/data";  // $XDG_DATA_HOME
    std::string kobri = data + "/kobri";

    // Runs a game program as a reader would start it, without a
    // KOBRI_WINDOWS_DIR unless one is given.
    testing::ProgramRun Start(const std::string& program, const std::string& windowsDir = "") {
        const std::string env = windowsDir.empty() ? "" : "KOBRI_WINDOWS_DIR='" + windowsDir + "' ";
        return RunCommand("env -u KOBRI_WINDOWS_DIR HOME='" + work.path() +
                          "/home' XDG_DATA_HOME='" + data + "' " + env +
                          "QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy timeout 60 '" + program +
                          "'");
    }
};

// The names in a folder, sorted; none when it does not exist.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PlayerFolders, AGameFolderSavesInItsOwnAndFindsTheSharedSaves) {
    Desktop d;
    const std::string game = d.work.path() + "/story";
    fs::create_directories(game);
    fs::copy_file(KOBRI_PLAYER_LIB, game + "/KOBRI");
    fs::permissions(game + "/KOBRI", fs::perms::owner_exec, fs::perm_options::add);
    auto play = [&](const std::string& script, const std::string& windowsDir = "") {
        d.work.Write("story/top.txt", script);
        const testing::ProgramRun run = d.Start(game + "/KOBRI", windowsDir);
        EXPECT_EQ(run.status, 0) << script << run.err;
    };
    // What earlier players left: the saves of every game in one folder.
    play("<SetFlag:0:1:>\r\n<Save:old:>\r\n<Save:both:>\r\n<END>\r\n", d.kobri);
    ASSERT_TRUE(fs::exists(d.kobri + "/old.dat"));
    play("<SetFlag:0:2:>\r\n<Save:both:>\r\n<END>\r\n");
    const std::string own = d.kobri + "/story";
    ASSERT_TRUE(fs::exists(own + "/both.dat"));
    EXPECT_NE(Slurp(own + "/both.dat"), Slurp(d.kobri + "/both.dat"));

    play("<Load:old:>\r\n<Save:fromold:>\r\n<Load:both:>\r\n<Save:fromboth:>\r\n<END>\r\n");
    EXPECT_EQ(Slurp(own + "/fromold.dat"), Slurp(d.kobri + "/old.dat"));
    EXPECT_EQ(Slurp(own + "/fromboth.dat"), Slurp(own + "/both.dat"));
    EXPECT_EQ(Names(own), (std::vector<std::string>{"both.dat", "fromboth.dat", "fromold.dat"}));
}

TEST(PlayerFolders, ABoundGameIsNamedByItsProgramAndCleansUpAtItsEnd) {
    Desktop d;
    // The script itself is taken out of the game into a temporary file.
    d.work.Write("src/top.txt", "<Save:slot:>\r\n<END>\r\n");
    // The binder wants more data than a short script.
    d.work.Write("src/pad.bin", std::string(100000, 'x'));
    const std::string project = d.work.Write("src/tiny.kpr", "tiny-game\r\ntop.txt\r\npad.bin\r\n");
    const testing::ProgramRun pack = RunCommand("'" KOBRI_PACK "' '" + project + "'");
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    // A run of the game that was killed left its temporary folder behind.
    const std::string own = d.kobri + "/tiny-game";
    d.work.Write("data/kobri/tiny-game/.kobri-run-AbC123/KOBRI.Dmy", "left over");
    fs::last_write_time(own + "/.kobri-run-AbC123",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    const testing::ProgramRun run = d.Start(d.work.path() + "/src/tiny-game");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Names(own), std::vector<std::string>{"slot.dat"});
    // The folder above holds the games' folders and the instance locks.
    for (const std::string& name : Names(d.kobri))
        EXPECT_TRUE(name == "tiny-game" || name.rfind(".kobri-instance-", 0) == 0) << name;
}

}  // namespace
}  // namespace kobri
