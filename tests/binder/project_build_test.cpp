// Project files, the project build with its work folder, and the super
// compile that writes a project file first.
#include "binder/project_build.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/project_file.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;
using testing::Holds;
using testing::ListWithIndexLength;
using testing::RecordingView;

namespace fs = std::filesystem;

// The cases show how ParseProjectFile splits its input: CRLF, a bare LF and a bare CR each end a
// line, and a last line without an ending still counts. Blank lines are left out of the file list,
// a leading UTF-8 mark is skipped, and CP932 bytes come out as the UTF-8 name written beside them.
// The first line is always the output path, even when it is blank.
TEST(ProjectFile, LinesAndEncodings) {
    struct Case {
        std::string bytes;
        std::string output;
        std::vector<std::string> files;
    } cases[] = {
        {"demo.exe\r\nC:\\proj\\bg.bmp\r\n\r\n\r\nC:\\proj\\top.txt\r\n", "demo.exe",
         {"C:\\proj\\bg.bmp", "C:\\proj\\top.txt"}},
        {"out/demo\nbg.bmp\rtop.txt", "out/demo", {"bg.bmp", "top.txt"}},  // LF, CR, no end
        {"\xEF\xBB\xBFgame\r\n/a/b.bmp\r\n", "game", {"/a/b.bmp"}},         // UTF-8 mark
        {"game\r\n\x83\x65\x83\x58\x83\x67.txt\r\n", "game", {"テスト.txt"}},  // CP932
        {"\r\nbg.bmp\r\n", "", {"bg.bmp"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const ProjectFile p = ParseProjectFile(c.bytes);
        // Streaming the raw bytes names the failing case in the test output.
        EXPECT_EQ(p.outputPath, c.output) << c.bytes;
        EXPECT_EQ(p.files, c.files) << c.bytes;
    }
    // Every line ends in CRLF, the last one too, so a file written this way parses back to the
    // same output and list.
    EXPECT_EQ(ProjectFileText("Untitled.exe", {"/a/top.txt", "/a/bg.bmp"}),
              "Untitled.exe\r\n/a/top.txt\r\n/a/bg.bmp\r\n");
    // A bare output name is joined to the project's folder in the project's own separator style. A
    // name with a folder part, even a backslash one under a slash-style project path, stays as
    // written. A project with no folder leaves the name alone.
    EXPECT_EQ(CompleteOutputPath("C:\\proj\\demo.kpr", "demo.exe"), "C:\\proj\\demo.exe");
    EXPECT_EQ(CompleteOutputPath("/proj/demo.kpr", "out\\demo.exe"), "out\\demo.exe");
    EXPECT_EQ(CompleteOutputPath("demo.kpr", "demo.exe"), "demo.exe");
}

// A fresh fixture, with its own folders, is made for each test. app plays the binder's folder,
// which holds KOBRI.lib and the work folder. elsewhere holds the game's files and the project.
class ProjectBuild : public ::testing::Test {
  protected:
    BinderFolder app;
    BinderFolder elsewhere;  // the game's own folder
    RecordingView view;

    bool Build(const std::string& projectPath) {
        return BuildFromProject(projectPath, PlaceOfBinder(app.path()), view);
    }
    // std::filesystem::is_empty throws if the folder does not exist, so this check also needs the
    // build to leave the work folder in place.
    bool WorkFolderIsEmpty() const {
        return std::filesystem::is_empty(app.path() + "/" + kWorkFolderName);
    }
};

// The project lists an absolute path, a blank line, a relative path with a backslash, and an
// absolute path spelled in other letter case than the file on disk. Each index entry stores the
// name as the project spells it.
TEST_F(ProjectBuild, BuildsBesideTheProjectFromCopiesUnderBareNames) {
    const std::string bg = elsewhere.Write("g/bg.bmp", std::string(12000, 'b'));
    elsewhere.Write("g/top.txt", "<END>\r\n");
    app.Write("rel/sprite.bmp", "relative to the binder");
    const std::string project = elsewhere.Write(
        "g/demo.kpr", "demo.exe\r\n" + bg + "\r\n\r\nrel\\sprite.bmp\r\n" + elsewhere.path() +
                          "/G/TOP.TXT\r\n");
    // On failure this shows the first error dialog's text, if there was one.
    ASSERT_TRUE(Build(project)) << (view.failures.empty() ? "" : view.failures[0]);
    const std::string game = elsewhere.Read("g/demo.exe");
    // Three entries, each with name, size and offset, the offsets summed in order: bg.bmp is 12000
    // bytes at 0, and sprite.bmp is 22 bytes at 12000. TOP.TXT is 7 bytes at 12000 + 22 = 12022.
    EXPECT_NE(game.find("! 3!bg.bmp! 12000! 0!sprite.bmp! 22! 12000!TOP.TXT! 7! 12022!The end"),
              std::string::npos);
    EXPECT_EQ(view.log[0], "使用ファイル読み込み：" + bg);
    EXPECT_EQ(view.log[1], "使用ファイル読み込み：rel\\sprite.bmp");
    EXPECT_EQ(view.log[3], "コンパイルを開始します");
    EXPECT_EQ(view.log[5], "作成対象ファイル名：" + elsewhere.path() + "/g/demo.exe");
    // The size line names the copy in the work folder, not the listed file. 12000 / 1024 = 11.7 is
    // shown as 11, so the kilobyte figure is cut down, not rounded.
    EXPECT_EQ(view.log[7], "ファイル名：" + app.path() + "/BindTemp/bg.bmp\r\n"
                           "サイズ： 12000バイト。約 11キロバイトです。");
    EXPECT_TRUE(WorkFolderIsEmpty());
}

// With the binder's own arrangement, a relative name is looked up in the binder's folder first and
// only then beside the project.
TEST_F(ProjectBuild, RelativePathsCountFromTheBinderThenFromTheProject) {
    app.Write("bg.bmp", std::string(12000, 'A'));  // the binder's folder wins
    elsewhere.Write("bg.bmp", std::string(12000, 'E'));
    elsewhere.Write("top.txt", "<END>\r\n");       // found beside the project only
    ASSERT_TRUE(Build(elsewhere.Write("demo.kpr", "game\r\nbg.bmp\r\ntop.txt\r\n")));
    std::string stored(12000, 'A');
    // The game holds stored content with DisguisePrefix applied, so the expected bytes get the
    // same change before the search.
    DisguisePrefix(stored);
    EXPECT_NE(elsewhere.Read("game").find(stored), std::string::npos);

    // kobri-pack's arrangement reads only from the project's folder.
    BinderFolder work;
    // A fresh view keeps the first build's log and answers out of the second.
    view = RecordingView();
    const BinderPlace pack = {app.path(), elsewhere.path(), work.path(), false};
    // With this place the same project picks the 'E' copy, although the binder's folder still
    // holds the 'A' one.
    ASSERT_TRUE(BuildFromProject(elsewhere.path() + "/demo.kpr", pack, view));
    stored = std::string(12000, 'E');
    DisguisePrefix(stored);
    EXPECT_NE(elsewhere.Read("game").find(stored), std::string::npos);
}

// Unlike a bare name, which lands beside the project, an output line with a folder part is taken
// from the binder's folder, so the game appears in app/out.
TEST_F(ProjectBuild, AnOutputWithAFolderCountsFromTheBinder) {
    std::filesystem::create_directories(app.path() + "/out");
    const std::string project =
        elsewhere.Write("demo.kpr", "out\\demo.exe\r\n" + elsewhere.Write("a.bin", std::string(20000, 'a')) +
                                        "\r\n" + elsewhere.Write("top.txt", "x") + "\r\n");
    ASSERT_TRUE(Build(project));
    EXPECT_TRUE(std::filesystem::exists(app.path() + "/out/demo.exe"));
}

// Both copies in the work folder take the same bare name, so the second overwrites the first. The
// index still lists bg.bmp twice, at offsets 0 and 6000, but both stored ranges hold the 'B'
// bytes.
TEST_F(ProjectBuild, TwoFilesWithOneBareNameStoreTheSecondTwice) {
    const std::string a = elsewhere.Write("a/bg.bmp", std::string(6000, 'A'));
    const std::string b = elsewhere.Write("b/bg.bmp", std::string(6000, 'B'));
    const std::string top = elsewhere.Write("top.txt", "x");
    ASSERT_TRUE(Build(elsewhere.Write("p.kpr", "game\r\n" + a + "\r\n" + b + "\r\n" + top + "\r\n")));
    const std::string game = elsewhere.Read("game");
    EXPECT_NE(game.find("! 3!bg.bmp! 6000! 0!bg.bmp! 6000! 6000!top.txt!"), std::string::npos);
    std::string stored(6000, 'B');
    DisguisePrefix(stored);
    // The last 12001 bytes are the two 6000-byte entries plus the 1 byte of top.txt, which is
    // stored last.
    EXPECT_EQ(game.substr(game.size() - 12001, 12000), stored + stored);
}

TEST_F(ProjectBuild, FailedStepsGoThroughTheDialog) {
    // A missing project file: Abort ends the build.
    EXPECT_FALSE(Build(elsewhere.path() + "/none.kpr"));
    ASSERT_EQ(view.failures.size(), 1u);
    // A failure is the message with the path in brackets, then " | " and the context, which is
    // empty here.
    EXPECT_EQ(view.failures[0], "ファイルが見つかりません。 (" + elsewhere.path() + "/none.kpr) | ");

    // Ignore on a failed copy still lists it; the bind engine then meets it
    // while summing the sizes, with the copy's path as context.
    view = RecordingView();
    // The answers are used in order: Ignore for the failed copy, then Abort when the bind engine
    // meets the same file.
    view.answers = {StepAnswer::Ignore, StepAnswer::Abort};
    const std::string project = elsewhere.Write(
        "p.kpr", "game\r\n" + elsewhere.path() + "/gone.bmp\r\n" + elsewhere.Write("top.txt", "x"));
    EXPECT_FALSE(Build(project));
    ASSERT_EQ(view.failures.size(), 2u);
    EXPECT_EQ(view.log[0], "使用ファイル読み込み：" + elsewhere.path() + "/gone.bmp");
    // The context names the file the project lists, not its copy.
    EXPECT_EQ(view.failures[1], "ファイルが見つかりません。 (" + elsewhere.path() +
                                    "/gone.bmp) | " + elsewhere.path() + "/gone.bmp");
    // After the abort no game is written, and the work folder is emptied.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() + "/game"));
    EXPECT_TRUE(WorkFolderIsEmpty());

    view = RecordingView();
    // An empty project goes through the failure dialog, not through a plain message.
    EXPECT_FALSE(Build(elsewhere.Write("empty.kpr", "")));
    EXPECT_NE(view.failures.at(0).find(kEmptyProject), std::string::npos);
}

TEST_F(ProjectBuild, RefusesAnOutputThatIsOneOfItsOwnInputs) {
    // The originals count, not only their copies: the output line may name
    // a listed file or the project itself, by any spelling or link.
    const std::string top = elsewhere.Write("g/top.txt", "<END>\r\n");
    const std::string bg = elsewhere.Write("g/bg.bmp", std::string(12000, 'b'));
    const std::string project = elsewhere.path() + "/g/p.kpr";
    // The hard link shares the file itself. The relative symlink points to top.txt in the same
    // folder.
    fs::create_hard_link(top, elsewhere.path() + "/g/hard.txt");
    fs::create_symlink("top.txt", elsewhere.path() + "/g/soft.txt");
    const BinderPlace pack = {app.path(), elsewhere.path() + "/g", app.path() + "/work", false};
    struct Case {
        std::string outputLine;
        bool likeThePack;  // else as kobribind's project build
        std::string named;
    } cases[] = {
        {"top.txt", true, top},
        {"./top.txt", true, top},
        {"../g/TOP.TXT", true, top},
        {"hard.txt", true, top},
        {"soft.txt", true, top},
        {"p.kpr", true, project},
        {elsewhere.path() + "/g/bg.bmp", true, bg},
        {"top.txt", false, top},
        {"p.kpr", false, project},
        {app.path() + "/KOBRI.lib", false, app.path() + "/KOBRI.lib"},
    };
    for (const auto& c : cases) {
        // bg.bmp is a bare name, found beside the project, and top.txt is listed by its absolute
        // path.
        const std::string projectText = c.outputLine + "\r\nbg.bmp\r\n" + top + "\r\n";
        elsewhere.Write("g/p.kpr", projectText);
        view = RecordingView();
        const bool done =
            BuildFromProject(project, c.likeThePack ? pack : PlaceOfBinder(app.path()), view);
        EXPECT_FALSE(done) << c.outputLine;
        // There is exactly one message, and it names the original file, not the spelling on the
        // output line.
        EXPECT_EQ(view.messages, std::vector<std::string>{kSameFile + c.named}) << c.outputLine;
        // Nothing may be overwritten, neither the inputs, the project, the player image nor the
        // symlink itself.
        EXPECT_TRUE(Holds(top, "<END>\r\n")) << c.outputLine;
        EXPECT_TRUE(Holds(project, projectText)) << c.outputLine;
        EXPECT_TRUE(Holds(bg, std::string(12000, 'b'))) << c.outputLine;
        EXPECT_TRUE(Holds(app.path() + "/KOBRI.lib", app.image())) << c.outputLine;
        EXPECT_TRUE(fs::is_symlink(elsewhere.path() + "/g/soft.txt")) << c.outputLine;
    }
}

TEST_F(ProjectBuild, OnlyRegularFilesAreOpenedAndMessagesNameTheListedFile) {
    // A FIFO that nobody writes would block its reader for ever.
    alarm(60);
    const std::string fifo = elsewhere.path() + "/pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(elsewhere.path() + "/folder.bmp");
    const std::string top = elsewhere.Write("top.txt", "<END>\r\n");
    const std::string big = elsewhere.Write("big.bin", std::string(20000, 'x'));
    // '!' separates the index tokens, so this name is refused with a message instead of the
    // failure dialog.
    const std::string bang = elsewhere.Write("a!b.bmp", "x");
    struct Case {
        std::string listed;
        std::string failure;  // the error dialog's text, or
        std::string message;  // the message shown
    } cases[] = {
        {fifo, "通常のファイルではありません。 (" + fifo + ") | ", ""},
        {"/dev/null", "通常のファイルではありません。 (/dev/null) | ", ""},
        {elsewhere.path() + "/folder.bmp",
         "ファイルではなくフォルダーです。 (" + elsewhere.path() + "/folder.bmp) | ", ""},
        {bang, "", kUnstorableName + bang},
    };
    for (const auto& c : cases) {
        view = RecordingView();
        EXPECT_FALSE(Build(
            elsewhere.Write("p.kpr", "game\r\n" + big + "\r\n" + c.listed + "\r\n" + top + "\r\n")))
            << c.listed;
        // Each case gives either one dialog or one message, never both.
        EXPECT_EQ(view.failures, c.failure.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.failure})
            << c.listed;
        EXPECT_EQ(view.messages, c.message.empty() ? std::vector<std::string>{}
                                                   : std::vector<std::string>{c.message})
            << c.listed;
        EXPECT_FALSE(fs::exists(elsewhere.path() + "/game")) << c.listed;
        // Nothing was made of it in the work folder either.
        EXPECT_FALSE(fs::exists(app.path() + "/BindTemp/" + FileNamePart(c.listed))) << c.listed;
    }
    // The project file itself.
    view = RecordingView();
    // A project path that is a FIFO is refused the same way instead of being read.
    EXPECT_FALSE(Build(fifo));
    EXPECT_EQ(view.failures,
              std::vector<std::string>{"通常のファイルではありません。 (" + fifo + ") | "});
    alarm(0);
}

TEST_F(ProjectBuild, AnIndexThatCannotFitIsRefusedBeforeAnyFileIsCopied) {
    // An index of 10240 characters still fits, and one more is refused.
    for (const size_t length : {size_t{10240}, size_t{10241}}) {
        BinderFolder files;
        const std::vector<std::string> list = ListWithIndexLength(files, length);
        std::string text = "game\r\n";
        for (const std::string& path : list) text += path + "\r\n";
        view = RecordingView();
        const bool done = Build(files.Write("p.kpr", text));
        EXPECT_EQ(done, length == 10240) << length;
        if (length == 10241) {
            EXPECT_EQ(view.messages, std::vector<std::string>{kIndexTooLong});
            // gtest evaluates the streamed text only on failure, and the log is not empty then, so
            // at(0) cannot throw.
            EXPECT_TRUE(view.log.empty()) << view.log.at(0);
            EXPECT_FALSE(fs::exists(files.path() + "/game"));
        }
    }
    // Far too many lines: refused at once, without looking for the files.
    std::string text = "game\r\n";
    // These 100000 missing files give no failure dialog and nothing is logged, so the line count
    // alone refuses the build.
    for (int i = 0; i < 100000; ++i)
        text += elsewhere.path() + "/missing" + std::to_string(i) + ".bmp\r\n";
    view = RecordingView();
    EXPECT_FALSE(Build(elsewhere.Write("many.kpr", text + "top.txt\r\n")));
    EXPECT_EQ(view.messages, std::vector<std::string>{kIndexTooLong});
    EXPECT_TRUE(view.failures.empty()) << view.failures.at(0);
    EXPECT_TRUE(view.log.empty());
}

// The project is written as lowercase untitled.kpr beside the first script in g/, listing the
// files in the given order. In the game the index puts top.txt last: a.bin holds 20000 bytes at 0,
// b.bin 1 byte at 20000, and top.txt 7 bytes at 20001.
TEST_F(ProjectBuild, SuperCompileWritesTheProjectBesideTheFirstScript) {
    const std::vector<std::string> list = {elsewhere.Write("a.bin", std::string(20000, 'a')),
                                           elsewhere.Write("g/top.txt", "<END>\r\n"),
                                           elsewhere.Write("b.bin", "b")};
    ASSERT_TRUE(SuperCompile(list, "Untitled.exe", PlaceOfBinder(app.path()), view));
    EXPECT_EQ(elsewhere.Read("g/untitled.kpr"), ProjectFileText("Untitled.exe", list));
    const std::string game = elsewhere.Read("g/Untitled.exe");
    EXPECT_NE(game.find("! 3!a.bin! 20000! 0!b.bin! 1! 20000!top.txt! 7! 20001!"),
              std::string::npos);

    RecordingView twice;
    // desktop.txt, whose name holds top.txt, counts as a second first script, so the build is
    // refused.
    EXPECT_FALSE(SuperCompile({list[1], elsewhere.Write("desktop.txt", "x")}, "x",
                              PlaceOfBinder(app.path()), twice));
    EXPECT_EQ(twice.messages, std::vector<std::string>{kTwoTopTexts});

    // Without a first script the project lands in the binder's folder and
    // the bind engine reports the missing first script.
    RecordingView none;
    // With no first script in the list, the project is still written, but in the binder's folder.
    EXPECT_FALSE(SuperCompile({list[0]}, "x", PlaceOfBinder(app.path()), none));
    EXPECT_TRUE(std::filesystem::exists(app.path() + "/untitled.kpr"));
    EXPECT_EQ(none.messages, std::vector<std::string>{kNoTopFile});
}

}  // namespace
}  // namespace kobri::binder
