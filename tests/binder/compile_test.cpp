// The interactive compile: its checks, the file it writes, and what it
// reports when a file operation fails.
#include "binder/compile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive/bound_format.h"
#include "archive/index_text.h"
#include "binder/binder_texts.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;
using testing::ListWithIndexLength;
using testing::RecordingView;

std::string Pattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
    return bytes;
}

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
    ASSERT_TRUE(CompileCommand(app.path(), list, "Untitled.exe", view)) << view.messages.at(0);
    EXPECT_TRUE(view.messages.empty());
    // The first script moved last, and the window's list keeps that order.
    EXPECT_EQ(list, (std::vector<std::string>{app.path() + "/g/bg.bmp", app.path() + "/g/top.txt"}));
    EXPECT_EQ(view.progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}}));

    const std::string header =
        "Now Begin File Index Header! 2!bg.bmp! 30000! 0!top.txt! 300! 30000!"
        "The end of File Index Header";
    ASSERT_EQ(header.size(), 96u);
    EXPECT_EQ(app.Read("Untitled.exe"), app.image() + header + Disguised(bg) + Disguised(top));
    struct stat st;
    ASSERT_EQ(::stat((app.path() + "/Untitled.exe").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
}

TEST(CompileCommand, TheFirstScriptDoesNotCountTowardsTheMinimum) {
    struct Case {
        size_t pictures;
        bool builds;
    } cases[] = {{10000, false}, {10240, false}, {10241, true}};
    for (const auto& c : cases) {
        BinderFolder app;
        std::vector<std::string> list = {app.Write("top.txt", std::string(300, 't')),
                                         app.Write("a.bmp", std::string(c.pictures - 100, 'a')),
                                         app.Write("b.bmp", std::string(100, 'b'))};
        RecordingView view;
        EXPECT_EQ(CompileCommand(app.path(), list, "Untitled.exe", view), c.builds) << c.pictures;
        EXPECT_EQ(list.back(), app.path() + "/top.txt");
        if (!c.builds) {
            EXPECT_EQ(view.messages, std::vector<std::string>{kTooLittleData});
            EXPECT_FALSE(std::filesystem::exists(app.path() + "/Untitled.exe"));
        }
    }
}

TEST(CompileCommand, RefusalsNameTheFileAndWriteNothing) {
    BinderFolder app;
    const std::string big = app.Write("big.bin", std::string(20000, 'x'));
    const std::string top = app.Write("top.txt", "<END>\r\n");
    std::filesystem::create_directories(app.path() + "/folder");
    struct Case {
        std::vector<std::string> list;
        std::string message;  // the start of the one message shown
    } cases[] = {
        {{big}, kNoTopFile},
        {{top, big, app.path() + "/gone.bmp"}, app.path() + "/gone.bmp\r\nファイルが見つかりません。"},
        {{app.path() + "/folder", big, top}, app.path() + "/folder\r\nファイルではなくフォルダーです。"},
        {{big, app.Write("背景.bmp", "x"), top}, std::string(kUnstorableName) + app.path() + "/背景.bmp"},
        {{big, app.Write("a!b.bmp", "x"), top}, std::string(kUnstorableName) + app.path() + "/a!b.bmp"},
    };
    for (auto& c : cases) {
        RecordingView view;
        std::vector<std::string> list = c.list;
        EXPECT_FALSE(CompileCommand(app.path(), list, "Untitled.exe", view));
        ASSERT_EQ(view.messages.size(), 1u) << c.message;
        EXPECT_EQ(view.messages[0].substr(0, c.message.size()), c.message);
        EXPECT_FALSE(std::filesystem::exists(app.path() + "/Untitled.exe")) << c.message;
        // No entry is lost from the window's list.
        EXPECT_EQ(list.size(), c.list.size()) << c.message;
    }
}

TEST(CompileList, FailingFileOperationsAreReportedNotCompleted) {
    BinderFolder app;
    std::vector<std::string> list = {app.Write("big.bin", std::string(20000, 'x')),
                                      app.Write("top.txt", "<END>\r\n")};
    RecordingView view;
    // The output would replace one of the inputs.
    EXPECT_FALSE(CompileCommand(app.path(), list, "big.bin", view));
    EXPECT_EQ(view.messages.at(0), std::string(kSameFile) + app.path() + "/big.bin");
    EXPECT_EQ(app.Read("big.bin"), std::string(20000, 'x'));
    // An output in a folder that does not exist.
    EXPECT_FALSE(CompileCommand(app.path(), list, "no/such/dir/game", view));
    EXPECT_NE(view.messages.back().find("ファイルが見つかりません。"), std::string::npos);
    // No player image beside the binder.
    std::filesystem::remove(app.path() + "/KOBRI.lib");
    EXPECT_FALSE(CompileCommand(app.path(), list, "Untitled.exe", view));
    EXPECT_EQ(view.messages.back(), app.path() + "/KOBRI.lib\r\nファイルが見つかりません。");
}

TEST(CompileList, IndexOfAtMost10240Characters) {
    for (const size_t length : {size_t{10240}, size_t{10241}}) {
        BinderFolder app;
        std::vector<std::string> list = ListWithIndexLength(app, length);
        RecordingView view;
        const bool built = CompileCommand(app.path(), list, "game", view);
        const std::string written = app.Read("game");
        if (length == 10240) {
            EXPECT_TRUE(built);
            EXPECT_EQ(written.size(), app.image().size() + 10240 + 20000 + 7);
        } else {
            EXPECT_FALSE(built);
            EXPECT_EQ(view.messages, std::vector<std::string>{kIndexTooLong});
            EXPECT_EQ(written, app.image());  // only the player copy
        }
    }
}

TEST(HeaderTest, ReportsOnlyAFileItCannotMeasure) {
    BinderFolder app;
    RecordingView view;
    HeaderTest(app.path(), {app.Write("a.bmp", "abc"), app.Write("top.txt", "x")}, view);
    EXPECT_TRUE(view.messages.empty());
    HeaderTest(app.path(), {app.Write("a.bmp", "abc"), app.path() + "/none.txt"}, view);
    EXPECT_EQ(view.messages, std::vector<std::string>{app.path() +
                                                     "/none.txt\r\nファイルが見つかりません。"});
}

}  // namespace
}  // namespace kobri::binder
