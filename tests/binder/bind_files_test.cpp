// The project build's bind engine: its checks, its log, and the error
// dialog's Retry, Ignore and Abort.
#include "binder/bind_files.h"

#include <gtest/gtest.h>

#include "archive/index_text.h"
#include "binder/binder_texts.h"
#include "binder/compile.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;
using testing::FileSizeLimit;
using testing::FolderListing;
using testing::Holds;
using testing::ListWithIndexLength;
using testing::RecordingView;

// The interactive compile leaves the first script out of the minimum data size, while BindFiles
// counts it. Here 300 + 10000 = 10300 bytes is enough for BindFiles, which writes the player
// image, a 96-byte index and those 10300 bytes.
TEST(BindFiles, CountsTheFirstScriptWhereTheInteractiveCompileDoesNot) {
    BinderFolder app;
    const std::vector<std::string> files = {app.Write("top.txt", std::string(300, 't')),
                                            app.Write("bg.bmp", std::string(10000, 'b'))};
    std::vector<std::string> list = files;
    RecordingView interactive;
    // Without the first script only the 10000-byte picture counts, which is not above the minimum,
    // so the compile shows kTooLittleData.
    EXPECT_FALSE(CompileCommand({app.path()}, list, "a.out", interactive));
    EXPECT_EQ(interactive.messages, std::vector<std::string>{kTooLittleData});

    // CompileCommand moves the first script to the end of list, so the original order is restored
    // before the bind.
    list = files;
    RecordingView project;
    EXPECT_TRUE(BindFiles(list, app.path() + "/game", app.path(), app.path(), project));
    // The game holds the image, the index and the data bytes, and nothing more.
    EXPECT_EQ(app.Read("game").size(), app.image().size() + 96 + 10300);

    // 10240 bytes in all, the first script included, is too little.
    std::vector<std::string> small = {app.Write("top.txt", std::string(240, 't')),
                                      app.Write("bg.bmp", std::string(10000, 'b'))};
    // 240 + 10000 = 10240 bytes is exactly the minimum and not above it, so the bind is refused
    // before any output file is created.
    RecordingView refused;
    EXPECT_FALSE(BindFiles(small, app.path() + "/small", app.path(), app.path(), refused));
    EXPECT_EQ(refused.messages, std::vector<std::string>{kTooLittleData});
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/small"));
}

TEST(BindFiles, LogsEveryStep) {
    BinderFolder app;
    std::vector<std::string> list = {app.Write("top.txt", std::string(1023, 't'))};
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        list.push_back(app.Write(name, std::string(4000, 'x')));
    list.push_back(app.Write("d.bmp", std::string(2048, 'x')));
    RecordingView view;
    const std::string output = app.path() + "/game";
    ASSERT_TRUE(BindFiles(list, output, app.path(), app.path(), view));
    // Two opening lines, then five pairs of a progress line and a file line (four files and the
    // first script), then the done line and the size line: 14 in all.
    ASSERT_EQ(view.log.size(), 2u + 5 * 2 + 2);
    EXPECT_EQ(view.log[0], "KOBRIランタイムライブラリをコピーしました。");
    EXPECT_EQ(view.log[1], "作成対象ファイル名：" + output);
    // The counter counts only the four non-script files; the first script is logged after the
    // counter reaches " 4/ 4".
    EXPECT_EQ(view.log[2], " 0/ 4ファイル処理中");
    // Kilobytes are rounded down: 4000 / 1024 gives 3.
    EXPECT_EQ(view.log[3], "ファイル名：" + app.path() + "/a.bmp\r\nサイズ： 4000バイト。約 3キロバイトです。");
    EXPECT_EQ(view.log[9], "ファイル名：" + app.path() + "/d.bmp\r\nサイズ： 2048バイト。約 2キロバイトです。");
    EXPECT_EQ(view.log[10], " 4/ 4ファイル処理中");
    // 1023 bytes rounds down to 0 kilobytes.
    EXPECT_EQ(view.log[11],
              "ファイル名：" + app.path() + "/top.txt\r\nサイズ： 1023バイト。約 0キロバイトです。");
    EXPECT_EQ(view.log[12], "正常完了しました。");
    const size_t size = app.Read("game").size();
    // The final line gives the written game's size in whole kilobytes, rounded down in the same
    // way.
    EXPECT_EQ(view.log[13], "ファイル名：" + output + "\r\nサイズ：" + NumberField(size / 1024) +
                                "キロバイト");
    // A finished bind beeps once and opens no failure dialog.
    EXPECT_EQ(view.beeps, 1);
    EXPECT_TRUE(view.failures.empty());
}

TEST(BindFiles, RetryIgnoreAndAbortDecideAFailedStep) {
    BinderFolder app;
    const std::string top = app.Write("top.txt", "<END>\r\n");
    const std::string big = app.Write("big.bin", std::string(20000, 'x'));
    const std::string missing = app.path() + "/later.bmp";
    const std::string output = app.path() + "/game";

    // Abort while the sizes are summed: the context names the file.
    {
        // The missing file comes first, so the step that sums the sizes fails on it; big.bin alone
        // provides more than the minimum data.
        std::vector<std::string> list = {missing, big, top};
        RecordingView view;
        EXPECT_FALSE(BindFiles(list, output, app.path(), app.path(), view));
        ASSERT_EQ(view.failures.size(), 1u);
        // RecordingView joins description and context with " | ". While sizes are summed, the
        // description names the file in parentheses and the context repeats its path.
        EXPECT_EQ(view.failures[0],
                  "ファイルが見つかりません。 (" + missing + ") | " + missing);
        // An Abort leaves no output file.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    // Retry after the file has appeared: the build completes.
    {
        // The file is created from inside the failure dialog, so the retried step finds it.
        struct MakesTheFile : RecordingView {
            BinderFolder* app;
            StepAnswer AskAboutFailure(const std::string& d, const std::string& c) override {
                app->Write("later.bmp", "late");
                return RecordingView::AskAboutFailure(d, c);
            }
        } view;
        view.app = &app;
        // One Retry is queued; any further failure would get the default Abort.
        view.answers = {StepAnswer::Retry};
        std::vector<std::string> list = {missing, big, top};
        EXPECT_TRUE(BindFiles(list, output, app.path(), app.path(), view));
        // A single recorded failure shows that the retried step then succeeded.
        EXPECT_EQ(view.failures.size(), 1u);
        // The file is removed so that the next case does not find it.
        std::filesystem::remove(missing);
    }
    // Abort while the data is written: the game written before stays as it
    // was, and nothing is left beside it.
    {
        // The file is deleted when the log reaches " 1/ 2", after big.bin has been handled and
        // before second.bin is read while writing.
        struct RemovesAFile : RecordingView {
            std::string victim;
            void LogLine(const std::string& text) override {
                if (text == " 1/ 2ファイル処理中") std::filesystem::remove(victim);
                RecordingView::LogLine(text);
            }
        } view;
        const std::string second = app.Write("second.bin", "2222");
        // A previous game with known bytes, to check that it survives the failed bind.
        app.Write("game", "the old game");
        view.victim = second;
        std::vector<std::string> list = {big, second, top};
        EXPECT_FALSE(BindFiles(list, output, app.path(), app.path(), view));
        ASSERT_EQ(view.failures.size(), 1u);
        // Unlike a failure while summing, a failure while writing has an empty context.
        EXPECT_EQ(view.failures[0], "ファイルが見つかりません。 (" + second + ") | ");
        EXPECT_TRUE(Holds(app.path() + "/game", "the old game"));
        // Only the deleted input is missing from the listing, so no temporary game is left behind.
        EXPECT_EQ(FolderListing(app.path()),
                  (std::vector<std::string>{"KOBRI.lib", "big.bin", "game", "top.txt"}));
        // An aborted bind logs no done line and does not beep.
        EXPECT_EQ(std::count(view.log.begin(), view.log.end(), std::string(kLogDone)), 0);
        EXPECT_EQ(view.beeps, 0);
    }
}

TEST(BindFiles, AFullDiskLeavesTheOldGameAndNothingBesideIt) {
    BinderFolder app;
    std::vector<std::string> list = {app.Write("big.bin", std::string(50000, 'x')),
                                     app.Write("top.txt", "<END>\r\n")};
    const std::string output = app.Write("game", "the old game");
    RecordingView view;
    {
        // The limit applies only inside this scope; the destructor restores the old limit and the
        // old SIGXFSZ handler before the listing is checked.
        const FileSizeLimit full(20000);  // room for the player and the index only
        EXPECT_FALSE(BindFiles(list, output, app.path(), app.path(), view));
    }
    ASSERT_EQ(view.failures.size(), 1u);
    // The message names the game, not a temporary name.
    EXPECT_NE(view.failures[0].find(" (" + output + ") | "), std::string::npos) << view.failures[0];
    EXPECT_TRUE(Holds(app.path() + "/game", "the old game"));
    EXPECT_EQ(FolderListing(app.path()),
              (std::vector<std::string>{"KOBRI.lib", "big.bin", "game", "top.txt"}));
}

TEST(BindFiles, IndexOfAtMost10240Characters) {
    // 10240 characters is the largest index accepted; one more is refused.
    for (const size_t length : {size_t{10240}, size_t{10241}}) {
        BinderFolder app;
        std::vector<std::string> list = ListWithIndexLength(app, length);
        RecordingView view;
        const bool done = BindFiles(list, app.path() + "/game", app.path(), app.path(), view);
        EXPECT_EQ(done, length == 10240);
        // Only the refused length shows a message.
        EXPECT_EQ(view.messages.empty(), length == 10240);
        // Refused before anything is written.
        if (length == 10241) {
            EXPECT_FALSE(std::filesystem::exists(app.path() + "/game"));
        }
    }
}

TEST(BindFiles, RefusesWithoutFirstScriptAndForNamesTheIndexCannotHold) {
    BinderFolder app;
    const std::string big = app.Write("big.bin", std::string(20000, 'x'));
    std::vector<std::string> noTop = {big};
    RecordingView a;
    EXPECT_FALSE(BindFiles(noTop, app.path() + "/game", app.path(), app.path(), a));
    // A list without a first script is refused with kNoTopFile.
    EXPECT_EQ(a.messages, std::vector<std::string>{kNoTopFile});

    std::vector<std::string> badName = {big, app.Write("絵.bmp", "x"), app.Write("top.txt", "x")};
    RecordingView b;
    EXPECT_FALSE(BindFiles(badName, app.path() + "/game", app.path(), app.path(), b));
    // A name the index cannot store is reported with its full path, and the bind writes nothing.
    EXPECT_EQ(b.messages, std::vector<std::string>{kUnstorableName + app.path() + "/絵.bmp"});
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/game"));
}

}  // namespace
}  // namespace kobri::binder
