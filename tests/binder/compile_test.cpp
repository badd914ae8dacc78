// The interactive compile: its checks, the file it writes, and what it
// reports when a file operation fails.
#include "binder/compile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/bound_format.h"
#include "archive/index_text.h"
#include "binder/binder_texts.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;
using testing::FileSizeLimit;
using testing::FolderListing;
using testing::Holds;
using testing::ListWithIndexLength;

namespace fs = std::filesystem;
using testing::RecordingView;

// Builds size bytes where byte i is (i * 31 + seed) mod 256; for example, seed 1 gives 1, 32, 63.
// Each position differs, so any change the disguise makes shows up in the comparison.
std::string Pattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
    return bytes;
}

// Applies DisguisePrefix to a copy and returns it, to build the expected bytes of a stored file.
std::string Disguised(std::string bytes) {
    DisguisePrefix(bytes);
    return bytes;
}

TEST(CompileCommand, WritesThePlayerTheIndexAndTheDisguisedFiles) {
    BinderFolder app;
    const std::string bg = Pattern(30000, 1);
    const std::string top = Pattern(300, 2);
    std::vector<std::string> list = {app.Write("g/top.txt", top), app.Write("g/bg.bmp", bg)};
    RecordingView view;
    ASSERT_TRUE(CompileCommand({app.path()}, list, "Untitled.exe", view)) << view.messages.at(0);
    EXPECT_TRUE(view.messages.empty());
    // The first script moved last, and the window's list keeps that order.
    EXPECT_EQ(list, (std::vector<std::string>{app.path() + "/g/bg.bmp", app.path() + "/g/top.txt"}));
    // Progress is reported before each file, from 0 of 2 to 1 of 2.
    EXPECT_EQ(view.progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));

    // The index lists the file count, then each name, size and offset, where an offset is the sum
    // of the sizes before it. bg.bmp starts at 0 and top.txt at 30000.
    const std::string header =
        "Now Begin File Index Header! 2!bg.bmp! 30000! 0!top.txt! 300! 30000!"
        "The end of File Index Header";
    ASSERT_EQ(header.size(), 96u);
    // The layout is the player image, then the index, then each file disguised, in list order.
    EXPECT_EQ(app.Read("Untitled.exe"), app.image() + header + Disguised(bg) + Disguised(top));
    struct stat st;
    ASSERT_EQ(::stat((app.path() + "/Untitled.exe").c_str(), &st), 0);
    // The written game is made executable for its owner.
    EXPECT_TRUE(st.st_mode & S_IXUSR);
}

TEST(CompileCommand, TheFirstScriptDoesNotCountTowardsTheMinimum) {
    struct Case {
        size_t pictures;
        // The pictures' total must be above 10240; the 300-byte first script is not counted.
        bool builds;
    } cases[] = {{10000, false}, {10240, false}, {10241, true}};
    for (const auto& c : cases) {
        BinderFolder app;
        // a.bmp and b.bmp together hold exactly c.pictures bytes.
        std::vector<std::string> list = {app.Write("top.txt", std::string(300, 't')),
                                         app.Write("a.bmp", std::string(c.pictures - 100, 'a')),
                                         app.Write("b.bmp", std::string(100, 'b'))};
        RecordingView view;
        EXPECT_EQ(CompileCommand({app.path()}, list, "Untitled.exe", view), c.builds) << c.pictures;
        // The first script is moved last even when the compile is refused.
        EXPECT_EQ(list.back(), app.path() + "/top.txt");
        if (!c.builds) {
            EXPECT_EQ(view.messages, std::vector<std::string>{kTooLittleData});
            EXPECT_FALSE(std::filesystem::exists(app.path() + "/Untitled.exe"));
        }
    }
}

TEST(CompileCommand, RefusalsNameTheFileAndWriteNothing) {
    // A FIFO that nobody writes would block its reader for ever.
    alarm(60);
    BinderFolder app;
    const std::string big = app.Write("big.bin", std::string(20000, 'x'));
    const std::string top = app.Write("top.txt", "<END>\r\n");
    std::filesystem::create_directories(app.path() + "/folder");
    const std::string fifo = app.path() + "/pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> list;
        // Failures about one file start with its path and "\r\n", then the reason.
        std::string message;  // the start of the one message shown
    } cases[] = {
        {{big}, kNoTopFile},
        {{top, big, app.path() + "/gone.bmp"},
         app.path() + "/gone.bmp\r\nファイルが見つかりません。"},
        {{app.path() + "/folder", big, top},
         app.path() + "/folder\r\nファイルではなくフォルダーです。"},
        {{big, app.Write("背景.bmp", "x"), top},
         std::string(kUnstorableName) + app.path() + "/背景.bmp"},
        {{big, app.Write("a!b.bmp", "x"), top},
         std::string(kUnstorableName) + app.path() + "/a!b.bmp"},
        {{big, fifo, top}, fifo + "\r\n通常のファイルではありません。"},
        {{big, top, "/dev/null"}, "/dev/null\r\n通常のファイルではありません。"},
        {{"/dev/zero", top}, "/dev/zero\r\n通常のファイルではありません。"},
    };
    for (auto& c : cases) {
        RecordingView view;
        std::vector<std::string> list = c.list;
        // Each case is a refusal that shows exactly one message and creates no output.
        EXPECT_FALSE(CompileCommand({app.path()}, list, "Untitled.exe", view));
        ASSERT_EQ(view.messages.size(), 1u) << c.message;
        EXPECT_EQ(view.messages[0].substr(0, c.message.size()), c.message);
        EXPECT_FALSE(std::filesystem::exists(app.path() + "/Untitled.exe")) << c.message;
        // No entry is lost from the window's list.
        EXPECT_EQ(list.size(), c.list.size()) << c.message;
    }
    // Cancels the pending alarm once every case has returned.
    alarm(0);
}

TEST(CompileCommand, AnUnwritableBinderFolderPutsTheGameBesideTheFirstScript) {
    BinderFolder app;
    BinderFolder game;
    const std::string top = game.Write("g/top.txt", "<END>\r\n");
    const std::vector<std::string> files = {top, game.Write("bg.bmp", std::string(20000, 'b'))};
    // The false member makes the compile treat the binder's folder as unwritable, so the game is
    // written into the first script's folder.
    const CompilePlace installed = {app.path(), false};
    std::vector<std::string> list = files;
    RecordingView view;
    ASSERT_TRUE(CompileCommand(installed, list, "Untitled.exe", view));
    const std::string written = game.path() + "/g/Untitled.exe";
    // The message names the path where the game was written instead.
    EXPECT_EQ(view.messages, std::vector<std::string>{kCompiledBesideTopFile + written});
    EXPECT_GT(game.Read("g/Untitled.exe").size(), app.image().size() + 20000);
    EXPECT_FALSE(fs::exists(app.path() + "/Untitled.exe"));

    // There the first script itself may be in the way.
    list = files;
    RecordingView refused;
    // The output name matches the first script's name ignoring case in that folder, so it is
    // refused with kSameFile, and the script keeps its bytes.
    EXPECT_FALSE(CompileCommand(installed, list, "TOP.TXT", refused));
    EXPECT_EQ(refused.messages, std::vector<std::string>{kSameFile + top});
    EXPECT_TRUE(Holds(top, "<END>\r\n"));
}

TEST(CompileList, RefusesAnOutputThatIsOneOfItsInputs) {
    BinderFolder app;
    const std::string big = app.Write("big.bin", std::string(20000, 'x'));
    const std::string top = app.Write("g/top.txt", "<END>\r\n");
    fs::create_hard_link(big, app.path() + "/hard.bin");
    fs::create_symlink("g/top.txt", app.path() + "/soft.txt");
    struct Case {
        std::string outputName;
        // The input that the refusal message is expected to name, given by its listed path
        // (hard.bin reports big.bin).
        std::string named;
    } cases[] = {
        {"big.bin", big},
        {"./big.bin", big},
        {"BIG.BIN", big},
        {"hard.bin", big},
        {"soft.txt", top},
        {"g/../g/top.txt", top},
        {"KOBRI.lib", app.path() + "/KOBRI.lib"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> list = {big, top};
        RecordingView view;
        EXPECT_FALSE(CompileCommand({app.path()}, list, c.outputName, view)) << c.outputName;
        EXPECT_EQ(view.messages, std::vector<std::string>{kSameFile + c.named}) << c.outputName;
        EXPECT_TRUE(Holds(big, std::string(20000, 'x'))) << c.outputName;
        EXPECT_TRUE(Holds(top, "<END>\r\n")) << c.outputName;
        EXPECT_TRUE(Holds(app.path() + "/KOBRI.lib", app.image())) << c.outputName;
        // The symbolic link is neither followed and overwritten nor replaced.
        EXPECT_TRUE(fs::is_symlink(app.path() + "/soft.txt")) << c.outputName;
    }
}

TEST(CompileList, ReplacesTheOldGameOnlyWhenTheNewOneIsComplete) {
    BinderFolder app;
    std::vector<std::string> list = {app.Write("big.bin", std::string(50000, 'x')),
                                     app.Write("top.txt", "<END>\r\n")};
    const std::string game = app.Write("game", "the old game");
    const std::vector<std::string> before = FolderListing(app.path());
    // A full disk: the old game stays, and nothing is left beside it.
    {
        RecordingView view;
        {
            // 20000 bytes leaves room for the image and the index but not the 50000-byte file, so
            // writing the game fails partway.
            const FileSizeLimit full(20000);
            EXPECT_FALSE(CompileCommand({app.path()}, list, "game", view));
        }
        ASSERT_EQ(view.messages.size(), 1u);
        // The message starts with the game's own path, not the path of a temporary file.
        EXPECT_EQ(view.messages[0].substr(0, game.size() + 2), game + "\r\n");
        EXPECT_TRUE(Holds(game, "the old game"));
        // The listing matches the one from before the compile, so no partial file remains.
        EXPECT_EQ(FolderListing(app.path()), before);
    }
    // A game that runs from the old file keeps reading it.
    const int running = ::open(game.c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    RecordingView view;
    ASSERT_TRUE(CompileCommand({app.path()}, list, "game", view));
    EXPECT_EQ(FolderListing(app.path()), before);
    // 95 is the index length for these two names, and 50007 is 50000 plus the 7 bytes of
    // "<END>\r\n".
    EXPECT_EQ(app.Read("game").size(), app.image().size() + 95 + 50007);
    char old[13] = {};
    EXPECT_EQ(::pread(running, old, 12, 0), 12);
    // The open descriptor still reads the old bytes, so the new game replaced the file instead of
    // rewriting it in place.
    EXPECT_STREQ(old, "the old game");
    ::close(running);
    struct stat st;
    ASSERT_EQ(::stat(game.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
}

TEST(CompileList, FailingFileOperationsAreReportedNotCompleted) {
    BinderFolder app;
    std::vector<std::string> list = {app.Write("big.bin", std::string(20000, 'x')),
                                      app.Write("top.txt", "<END>\r\n")};
    // One view serves all three calls, so messages.back() holds the newest message.
    RecordingView view;
    // The output would replace one of the inputs.
    EXPECT_FALSE(CompileCommand({app.path()}, list, "big.bin", view));
    EXPECT_EQ(view.messages.at(0), std::string(kSameFile) + app.path() + "/big.bin");
    EXPECT_EQ(app.Read("big.bin"), std::string(20000, 'x'));
    // An output in a folder that does not exist.
    EXPECT_FALSE(CompileCommand({app.path()}, list, "no/such/dir/game", view));
    EXPECT_NE(view.messages.back().find("ファイルが見つかりません。"), std::string::npos);
    // No player image beside the binder.
    std::filesystem::remove(app.path() + "/KOBRI.lib");
    EXPECT_FALSE(CompileCommand({app.path()}, list, "Untitled.exe", view));
    // Without KOBRI.lib the compile names the image's path.
    EXPECT_EQ(view.messages.back(), app.path() + "/KOBRI.lib\r\nファイルが見つかりません。");
}

TEST(CompileList, IndexOfAtMost10240Characters) {
    for (const size_t length : {size_t{10240}, size_t{10241}}) {
        BinderFolder app;
        std::vector<std::string> list = ListWithIndexLength(app, length);
        RecordingView view;
        const bool built = CompileCommand({app.path()}, list, "game", view);
        const std::string written = app.Read("game");
        if (length == 10240) {
            EXPECT_TRUE(built);
            // The zero-byte filler files add nothing, so the game is the image, the
            // 10240-character index, data.bin's 20000 bytes and the 7-byte first script.
            EXPECT_EQ(written.size(), app.image().size() + 10240 + 20000 + 7);
        } else {
            EXPECT_FALSE(built);
            EXPECT_EQ(view.messages, std::vector<std::string>{kIndexTooLong});
            // An index that is too long is refused before the game file is created.
            EXPECT_FALSE(fs::exists(app.path() + "/game"));  // refused before writing
        }
    }
}

TEST(HeaderTest, ReportsOnlyAFileItCannotMeasure) {
    BinderFolder app;
    RecordingView view;
    // HeaderTest shows nothing when it can measure every file.
    HeaderTest(app.path(), {app.Write("a.bmp", "abc"), app.Write("top.txt", "x")}, view);
    EXPECT_TRUE(view.messages.empty());
    // The same view is reused, so the single message after this call comes from the missing file.
    HeaderTest(app.path(), {app.Write("a.bmp", "abc"), app.path() + "/none.txt"}, view);
    EXPECT_EQ(view.messages, std::vector<std::string>{app.path() +
                                                     "/none.txt\r\nファイルが見つかりません。"});
}

}  // namespace
}  // namespace kobri::binder
