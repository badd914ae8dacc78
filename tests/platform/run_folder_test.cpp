// Each run's own folder for its temporary files, and how a file is created
// in it without ever writing through a link.
#include "platform/run_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;
using testing::TempFolder;

// Sorting makes comparisons independent of the order the folder lists its entries in.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Call this after the last write inside a folder, since adding an entry refreshes the folder's
// modification time.
void MakeOld(const std::string& path) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(10));
}

// Each RunFolder makes a distinct owner-only folder directly in the given one and removes it,
// contents and all, when destroyed.
TEST(RunFolder, EachRunHasAPrivateFolderThatGoesWithIt) {
    TempFolder windows;
    windows.Write("save1.dat", "a save");
    std::string first, second;
    {
        RunFolder a(windows.path());
        RunFolder b(windows.path());
        first = a.path();
        second = b.path();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        EXPECT_EQ(fs::path(first).parent_path(), fs::path(windows.path()));
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        close(CreateFreshFile(first, "KOBRI.Dmy"));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    // The file created inside went away with its folder; only the earlier save remains.
    EXPECT_EQ(Names(windows.path()), std::vector<std::string>{"save1.dat"});
    // Nowhere to make one: no folder, and nothing written anywhere.
    EXPECT_EQ(RunFolder(windows.path() + "/missing").path(), "");
}

TEST(RunFolder, FoldersOfKilledRunsAreRemovedAndNothingElse) {
    TempFolder windows, elsewhere;
    const std::string kept = elsewhere.Write("precious.txt", "keep");
    // A run that was killed: nobody holds its folder, unchanged for minutes.
    windows.Write(".kobri-run-dead01/KOBRI.Dmy", "stale");
    windows.Write(".kobri-run-dead01/kobri.mid", "stale");
    fs::create_symlink(kept, windows.path() + "/.kobri-run-dead01/kobri.wav");
    MakeOld(windows.path() + "/.kobri-run-dead01");
    // A run that is alive, and one that has only just made its folder.
    RunFolder living(windows.path());
    close(CreateFreshFile(living.path(), "KOBRI.Dmy"));
    // Aged like the dead folder, so it is kept because a RunFolder holds it, not because of its
    // age. young1 is kept because it is fresh.
    MakeOld(living.path());
    windows.Write(".kobri-run-young1/KOBRI.Dmy", "being set up");
    // Not run folders: a link of that naming, other names, saves.
    fs::create_symlink(elsewhere.path(), windows.path() + "/.kobri-run-link01");
    windows.Write(".kobri-run-toolong/x", "");
    windows.Write("sub/slot.dat", "");
    MakeOld(windows.path() + "/.kobri-run-toolong");

    RunFolder next(windows.path());
    const std::string livingName = fs::path(living.path()).filename().string();
    const std::string nextName = fs::path(next.path()).filename().string();
    std::vector<std::string> expected = {".kobri-run-link01",
                                         ".kobri-run-toolong",
                                         ".kobri-run-young1",
                                         livingName,
                                         nextName,
                                         "sub"};
    std::sort(expected.begin(), expected.end());
    // Of everything planted, only dead01 is gone. Removing the link inside it left the file it led
    // to untouched.
    EXPECT_EQ(Names(windows.path()), expected);
    EXPECT_EQ(Names(living.path()), std::vector<std::string>{"KOBRI.Dmy"});
    EXPECT_EQ(Slurp(kept), "keep");
    EXPECT_EQ(Names(elsewhere.path()), std::vector<std::string>{"precious.txt"});

    // Only run folders are ever removed, whatever path is handed over.
    RemoveRunFolder(windows.path() + "/sub");
    RemoveRunFolder(windows.path() + "/.kobri-run-link01");
    RemoveRunFolder("");
    EXPECT_TRUE(fs::exists(windows.path() + "/sub/slot.dat"));
    EXPECT_EQ(Names(elsewhere.path()), std::vector<std::string>{"precious.txt"});
}

TEST(CreateFreshFile, ReplacesWhateverIsAtTheNameWithoutWritingThroughIt) {
    TempFolder windows, elsewhere;
    RunFolder run(windows.path());
    const std::string victim = elsewhere.Write("victim", "keep");
    const std::string folder = run.path();
    // The cases put nothing, a regular file, a link to victim, a link to a name that does not
    // exist, or a hard link to victim at the name before the file is created.
    struct Case {
        const char* what;
        std::function<void(const std::string& at)> plant;
    } cases[] = {
        {"nothing", [](const std::string&) {}},
        {"an old file", [](const std::string& at) { std::ofstream(at) << "old"; }},
        {"a symbolic link", [&](const std::string& at) { fs::create_symlink(victim, at); }},
        {"a link to nowhere",
         [&](const std::string& at) { fs::create_symlink(elsewhere.path() + "/new", at); }},
        {"a hard link", [&](const std::string& at) { fs::create_hard_link(victim, at); }},
    };
    for (const Case& c : cases) {
        const std::string at = folder + "/KOBRI.Dmy";
        // Clears the previous case's file, because create_symlink and create_hard_link fail on a
        // name that is taken.
        fs::remove(at);
        c.plant(at);
        const int fd = CreateFreshFile(folder, "KOBRI.Dmy");
        ASSERT_GE(fd, 0) << c.what;
        ASSERT_EQ(write(fd, "fresh", 5), 5);
        close(fd);
        EXPECT_EQ(Slurp(at), "fresh") << c.what;
        EXPECT_FALSE(fs::is_symlink(at)) << c.what;
        // A link count of one shows the name has a new file of its own and does not share
        // victim's.
        EXPECT_EQ(fs::hard_link_count(at), 1u) << c.what;
        EXPECT_EQ(Slurp(victim), "keep") << c.what;
        EXPECT_FALSE(fs::exists(elsewhere.path() + "/new")) << c.what;
    }
    // A run that goes on after its end removed the folder makes it again.
    RemoveRunFolder(folder);
    // Once removed, the folder is made again with owner-only permissions.
    const int again = CreateFreshFile(folder, "kobri.mid");
    EXPECT_GE(again, 0);
    close(again);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A link in place of the folder leads nowhere.
    RemoveRunFolder(folder);
    fs::create_directory_symlink(elsewhere.path(), folder);
    // With a link to another folder at the folder's path, or with an empty folder path, the call
    // returns -1 and victim is untouched.
    EXPECT_EQ(CreateFreshFile(folder, "victim"), -1);
    EXPECT_EQ(CreateFreshFile("", "KOBRI.Dmy"), -1);
    EXPECT_EQ(Slurp(victim), "keep");
    // Removes only the link, leaving the folder it pointed to.
    fs::remove(folder);
}

}  // namespace
}  // namespace kobri
