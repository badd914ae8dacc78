// kobri-check end to end: small fixture games, the exact lines it prints
// and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "archive/bound_format.h"
#include "archive/image_size_field.h"
#include "archive/index_text.h"
#include "binder/bind_files.h"
#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::Slurp;

using Result = testing::ProgramRun;

// KOBRI_CHECK is pasted in as a single-quoted shell word. The arguments are passed through as
// shell text, so each caller quotes its own paths.
Result RunCheck(const std::string& arguments) {
    return testing::RunCommand("'" KOBRI_CHECK "' " + arguments);
}

// The search resumes after the text just inserted, so a replacement that itself contains `from` is
// not replaced again. For example, "{G}/a {G}/b" with "/tmp/x" becomes "/tmp/x/a /tmp/x/b".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

// Builds count lines, each ended by CRLF: the first line is `first` and every other one is "text".
// Lines("<END>", 3) gives "<END>\r\ntext\r\ntext\r\n".
std::string Lines(const std::string& first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i == 0 ? first : "text") + std::string("\r\n");
    return text;
}

// files maps a path relative to the game folder to its content, and status is the exit status the
// program must end with.
struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    int status;
    const char* expected;  // {G} stands for the game folder
};

// Each case expects status 1 when at least one error line is printed, and 0 when only warnings or
// nothing is printed.
TEST(KobriCheck, ReportsEachFindingWithItsLine) {
    const Case cases[] = {
        {"misspelt keyword",
         {{"top.txt", "<SetFalg:1:1:>\r\n<END>\r\n"}},
         1,
         "{G}/top.txt:1: error: unknown command \"<SetFalg\": the player skips this line; did "
         "you mean \"<SetFlag\"?\n"},
        {"missing picture",
         {{"top.txt", "<Image Load:bg_rom.bmp:>\r\n"}, {"bg_room.bmp", "x"}},
         1,
         "{G}/top.txt:1: error: picture \"bg_rom.bmp\" is not in the game; did you mean "
         "\"bg_room.bmp\"?\n"},
        {"name that matches only in another case",
         {{"top.txt", "<Image Load:BG.bmp:>\r\n<Splite Load:chara.bmp:>\r\n"},
          {"bg.bmp", "x"},
          {"chara.bmp", "x"}},
         0,
         "{G}/top.txt:1: warning: picture \"BG.bmp\" matches \"bg.bmp\" only in another letter "
         "case: it works here and on Windows, but not where names match exactly\n"},
        {"label that does not exist",
         {{"top.txt", "//10001\r\n<Jump to:10007:>\r\n<Jump to:10001:>\r\n"}},
         1,
         "{G}/top.txt:2: error: no label 10007: no line holds \"//\" and ends in \"0007\", so the "
         "jump does nothing\n"},
        {"bad flag index",
         {{"top.txt", "<SetFlag:100:1:>\r\n<SetFlag:99:1:>\r\n<CompNum:1:2:-1:>\r\n"}},
         1,
         "{G}/top.txt:1: error: argument 1 of <SetFlag is flag index \"100\", outside 0 to 99: "
         "the player stops with an error\n"
         "{G}/top.txt:3: error: argument 3 of <CompNum is flag index \"-1\", outside 0 to 99: the "
         "player stops with an error\n"},
        {"missing closing colon",
         {{"top.txt", "<SetFlag:1:5>\r\n<Jump to:10001>\r\n"}},
         1,
         "{G}/top.txt:1: error: argument 2 of <SetFlag has no closing \":\": the player reads "
         "\"1\" (argument 1) in its place\n"
         "{G}/top.txt:2: error: argument 1 of <Jump to has no closing \":\": the player reads "
         "empty text in its place\n"},
        {"text line that serves as a label",
         {{"top.txt", "See you at 10 //0001\r\n// a comment 0001\r\n"}},
         0,
         "{G}/top.txt:1: warning: this text line holds \"//\" and ends in \"0001\": it is shown, "
         "and it also answers every jump to a label ending in 0001\n"},
        {"script over the line limit",
         {{"top.txt", Lines("<END>", 5001)}},
         1,
         "{G}/top.txt:5001: error: the script has 5001 lines; the player holds at most 5000 and "
         "fails to load it\n"},
        {"script at the line limit",
         {{"top.txt", Lines("<END>", 4999)}},
         0,
         "{G}/top.txt:4999: warning: the script has 4999 lines, which leaves no room for its "
         "end: running past its last line leaves the window idle (keep scripts under 4999 "
         "lines)\n"},
        // Only where running past the last line can happen: an <END> at the
        // end (comments after it do nothing) keeps it from happening, unless
        // a jump lands after it.
        {"script at the line limit that ends itself",
         {{"top.txt", Lines("text", 4999) + "<END>\r\n"}},
         0,
         ""},
        {"script at the line limit with comments after its end",
         {{"top.txt", Lines("text", 4997) + "<END>\r\n\r\n// the end\r\n"}},
         0,
         ""},
        {"script at the line limit with a label after its end",
         {{"top.txt", Lines("<Jump to:10001:>", 4998) + "<END>\r\n//10001\r\n"}},
         0,
         "{G}/top.txt:5000: warning: the script has 5000 lines, which leaves no room for its "
         "end: running past its last line leaves the window idle (keep scripts under 4999 "
         "lines)\n"},
        {"bytes neither CP932 nor UTF-8",
         {{"top.txt", "\x82\xa0\x82\xa2\r\nbad \xff byte\r\n// \xff\r\n"}},
         1,
         "{G}/top.txt:2: error: bytes that are neither CP932 nor UTF-8: the player shows them as "
         "\"\xEF\xBF\xBD\"\n"
         "{G}/top.txt:3: warning: bytes that are neither CP932 nor UTF-8: the player shows them "
         "as \"\xEF\xBF\xBD\"\n"},
        {"a CP932 line in a UTF-8 script",
         {{"top.txt", "\xE3\x81\x82\r\n\xE3\x81\x84\r\n\x82\xa0\r\n"}},
         1,
         "{G}/top.txt:3: error: this line is not UTF-8 while 2 other lines are: the player "
         "therefore reads the whole file as CP932 and shows its UTF-8 text garbled\n"},
        {"misspelt variable references",
         {{"top.txt", "<PutText:HP %Flg05%:>\r\n%mousex% and %Flag05% at 100%\r\nHP %Flag05\r\n"}},
         1,
         "{G}/top.txt:1: warning: \"%Flg05%\" is no variable: the player leaves it as written; "
         "did you mean \"%Flag05%\"?\n"
         "{G}/top.txt:2: warning: \"%mousex%\" is no variable: the player leaves it as written; "
         "did you mean \"%MouseX%\"?\n"
         "{G}/top.txt:3: error: \"%Flag05\" has no closing \"%\": the reference takes the rest "
         "of the line\n"},
        {"jumps and loops",
         {{"top.txt",
           "<File Change to:b.txt:-1:>\r\n//10002\r\n<CheckKeyBuffer:10003:10002:>\r\n"
           "<Jump to:40:>\r\n<EndLoop:7:>\r\n<BeginLoop:1:3:7:>\r\n//10003\r\n"},
          {"b.txt", "<END>\r\n"}},
         1,
         "{G}/top.txt:1: error: the target is the index just before this line's own, which the "
         "player cannot tell from no jump: {G}/b.txt starts at line 2, not 1\n"
         "{G}/top.txt:3: error: the jump lands on the line just before this one, which the "
         "player cannot tell from no jump: it goes on with the next line\n"
         "{G}/top.txt:4: error: line index 40 lies past the last line (7 lines): the player runs "
         "into the end of the script\n"
         "{G}/top.txt:5: error: no <BeginLoop line ends in \"07:>\": this <EndLoop counts but "
         "never goes back\n"
         "{G}/top.txt:6: warning: an <EndLoop finds this <BeginLoop only when the line ends in "
         "\"07:>\" (the id's last two digits, then \":>\")\n"},
        {"menu entries",
         {{"top.txt",
           "<SelectEX:2:Yes:10001:No:10009:::::>\r\n<Select:9:A:10001:>\r\n"
           "<Select:%Flag01%:A:10001:B:10001::::::>\r\n//10001\r\n"}},
         1,
         "{G}/top.txt:1: error: no label 10009: no line holds \"//\" and ends in \"0009\", so the "
         "jump does nothing\n"
         "{G}/top.txt:2: error: <Select offers \"9\" entries: a menu has 1 to 5\n"},
        {"a keyword that another one shadows",
         {{"top.txt", "<PutText:press <Wait Keys> now:>\r\n"}},
         1,
         "{G}/top.txt:1: error: the player runs <Wait Keys>, found further on, and not "
         "<PutText: it looks for <Wait Keys> first\n"},
        {"scripts named by a variable",
         {{"top.txt", "<File Change to:%StrFlag01%:-1:>\r\n"}},
         0,
         "{G}/top.txt:1: warning: the script name \"%StrFlag01%\" comes from a variable: it "
         "cannot be followed\n"},
    };
    // SCOPED_TRACE adds the case name to every failure raised in this pass, since the same
    // assertions run for every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder game;
        // A fresh TempFolder per case keeps files from one case out of the next. The map hands its
        // files out sorted by name, and the order of writing does not matter.
        for (const auto& [name, content] : c.files) game.Write(name, content);
        const Result r = RunCheck("'" + game.path() + "'");
        // Output is compared in full after {G} is replaced by this run's folder. Any stderr is
        // shown when the comparison fails.
        EXPECT_EQ(r.out, ReplaceAll(c.expected, "{G}", game.path())) << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
    }
}

// With --json the same findings come as an array with one object per line. Each object carries the
// file, line, severity, kind and the full message text of the plain output.
TEST(KobriCheck, JsonHoldsTheSameFindings) {
    TempFolder game;
    // The second line's file name contains double quotes. In the JSON message they must appear
    // escaped inside the already quoted name.
    game.Write("top.txt", "<SetFalg:1:1:>\r\n<Image Load:\"x\".bmp:>\r\n");
    const Result r = RunCheck("--json '" + game.path() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, ReplaceAll(R"([
  {"file": "{G}/top.txt", "line": 1, "severity": "error", "kind": "unknown-command", "message": "unknown command \"<SetFalg\": the player skips this line; did you mean \"<SetFlag\"?"},
  {"file": "{G}/top.txt", "line": 2, "severity": "error", "kind": "missing-file", "message": "picture \"\"x\".bmp\" is not in the game"}
]
)",
                                "{G}", game.path()));

    // A game with no findings gives an empty array and status 0, not empty output.
    TempFolder clean;
    clean.Write("top.txt", "<END>\r\n");
    const Result none = RunCheck("--json '" + clean.path() + "'");
    EXPECT_EQ(none.out, "[]\n");
    EXPECT_EQ(none.status, 0);
}

TEST(KobriCheck, BadArgumentsAndUnreadableGamesEndWithStatus2) {
    TempFolder empty;
    TempFolder notGame;
    const std::string program = notGame.Write("program", std::string(5000, 'x'));
    // The argument lists are: none at all, an unknown option, two paths, a path that does not
    // exist, a folder without top.txt, and a 5000-byte file of 'x' that is no game program. Each
    // must end with status 2, print nothing to stdout and write a "kobri-check: " message to
    // stderr.
    for (const std::string& arguments :
         {std::string(), std::string("--frobnicate '") + empty.path() + "'",
          "'" + empty.path() + "' '" + empty.path() + "'", "'" + empty.path() + "/missing'",
          "'" + empty.path() + "'", "'" + program + "'"}) {
        const Result r = RunCheck(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("kobri-check: "), std::string::npos) << arguments;
    }
}

// What is no regular file is refused before anything is read from it: a
// FIFO would block the open until a writer comes, a device never ends.
TEST(KobriCheck, RefusesWhatIsNoRegularFile) {
    TempFolder folder;
    const std::string fifo = folder.path() + "/fifo";
    // The FIFO has no writer. If the program opened it for reading, the open would block.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // timeout ends the run after 60 seconds, so a program that blocked on the FIFO or read
        // /dev/zero forever fails the test instead of hanging it.
        const Result r = testing::RunCommand("timeout 60 '" KOBRI_CHECK "' '" + path + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The whole stderr is pinned: one line naming the refused path.
        EXPECT_EQ(r.err, "kobri-check: " + path + " is not a regular file\n");
    }
}

// A game program is read where the player reads it: the size field inside
// its image, the index after that, each script at its offset. A stored
// file far larger than the memory the check may use is never read.
TEST(KobriCheck, ReadsOnlyTheIndexAndTheScriptsOfAHugeBoundGame) {
#ifdef __SANITIZE_ADDRESS__
    // The test runs under an address-space cap, which a sanitizer build cannot meet.
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under the address-space limit";
#endif
    TempFolder folder;
    std::string image(3000, 'P');
    const std::string field = ImageSizeTag() + "000000003000;";
    image.replace(200, field.size(), field);
    std::string top = "<Image Load:huge.bmp:>\r\n<END>\r\n";
    // huge is 2 << 30, that is 2147483648 bytes, the size the index gives huge.bmp.
    const int64_t huge = int64_t{2} << 30;
    // top.txt's size is taken before DisguisePrefix is applied to it.
    const IndexEntry entries[] = {{"top.txt", static_cast<int64_t>(top.size())},
                                  {"huge.bmp", huge}};
    DisguisePrefix(top);
    // The program is laid out as image, then index text, then the stored top.txt. huge.bmp's bytes
    // follow these once the file is grown.
    const std::string game = folder.Write("game", image + BuildIndexText(entries) + top);
    // The picture's bytes are a hole: the file is large, the disk holds little.
    fs::resize_file(game, fs::file_size(game) + static_cast<uintmax_t>(huge));
    // ulimit -v caps virtual memory at 500000 KiB, well under the 2 GiB picture. Empty output and
    // status 0 show that huge.bmp was found in the index without its bytes being read.
    const Result r = testing::RunCommand("ulimit -v 500000 && '" KOBRI_CHECK "' '" + game + "'");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A BuildView for a bind that must go through without trouble. Log lines are dropped, any question
// or message fails the test, and a question answers Abort so the failing bind stops.
class SilentView : public binder::BuildView {
  public:
    void LogLine(const std::string&) override {}
    binder::StepAnswer AskAboutFailure(const std::string& description,
                                       const std::string&) override {
        ADD_FAILURE() << description;
        return binder::StepAnswer::Abort;
    }
    void ShowMessage(const std::string& text) override { ADD_FAILURE() << text; }
};

// Binds files with the real bind engine onto a small stand-in player image
// that carries its image size and the begin marker, as a real one does.
std::string BindGame(const TempFolder& folder, const std::map<std::string, std::string>& files) {
    // The image is built as in the GameSource test: the begin marker at byte 100, and the size
    // field at byte 200 declaring 3000 bytes.
    std::string image(3000, 'P');
    image.replace(100, kBeginMarker.size(), kBeginMarker);
    const std::string field = ImageSizeTag() + "000000003000;";
    image.replace(200, field.size(), field);
    // The image is written as KOBRI.lib at the top of the folder, and the folder's path is passed
    // to BindFiles for both of its directory arguments.
    folder.Write("KOBRI.lib", image);
    std::vector<std::string> list;
    // The sources go under src/, and list collects the full paths that Write returns, in the map's
    // name order.
    for (const auto& [name, content] : files) list.push_back(folder.Write("src/" + name, content));
    SilentView view;
    const std::string game = folder.path() + "/out/game";
    // The out folder has to exist before BindFiles writes the game into it.
    fs::create_directories(folder.path() + "/out");
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns a
    // value. A failed bind is still recorded and the path is returned anyway.
    EXPECT_TRUE(binder::BindFiles(list, game, folder.path(), folder.path(), view));
    return game;
}

TEST(KobriCheck, ReadsABoundGameFromItsArchive) {
    TempFolder folder;
    const std::string game = BindGame(
        folder, {{"top.txt", "<Image Load:BG.BMP:>\r\n<File Change to:Next.txt:-1:>\r\n"},
                 {"bg.bmp", std::string(12000, 'b')},
                 {"next.txt", "<Image Load:img\\bg.bmp:>\r\n<PlaySE:UnBinded#ring.wav:>\r\n"}});
    // ring.wav lies beside the bound program in out/, so "UnBinded#ring.wav" in next.txt resolves
    // and draws no finding.
    folder.Write("out/ring.wav", "RIFF");
    const Result r = RunCheck("'" + game + "'");
    // Findings in a bound game name their script by its bare stored name. A picture name with a
    // folder part is an error, and the message points to the bare name.
    EXPECT_EQ(r.out,
              "top.txt:1: warning: picture \"BG.BMP\" matches \"bg.bmp\" only in another letter "
              "case: it works here and on Windows, but not where names match exactly\n"
              "top.txt:2: warning: script \"Next.txt\" matches \"next.txt\" only in another "
              "letter case: it works here and on Windows, but not where names match exactly\n"
              "next.txt:1: error: picture \"img\\bg.bmp\" is not in the game (a bound game "
              "stores bare file names; write \"bg.bmp\")\n");
    // The folder-part error alone makes the status 1; the two case warnings would leave it 0.
    EXPECT_EQ(r.status, 1) << r.err;

    // The same files loose in a folder: the folder part works there, but
    // will not once the game is bound.
    folder.Write("src/img/bg.bmp", "x");
    // Checking the src folder directly makes it a loose game, in which img/bg.bmp now exists.
    const Result loose = RunCheck("'" + folder.path() + "/src'");
    // Only the folder-part warning is looked for. The rest of the loose output is not pinned.
    EXPECT_NE(loose.out.find("next.txt:1: warning: picture \"img\\bg.bmp\" has a folder part"),
              std::string::npos)
        << loose.out;
}

// Every entry of the index is checked, whether a script names it or not:
// the player stops with "ゲームのデータが壊れています。" at a stored file whose
// bytes lie nowhere in its program file, a picture or a sound as much as a
// script.
TEST(KobriCheck, FindsStoredFilesWhoseSizeOrOffsetIsNoPlaceInTheProgram) {
    // top.txt names bg.bmp and song.mid. spare.wav is in the index but no script names it.
    const std::string top = "<Image Load:bg.bmp:>\r\n<PlayBGM:song.mid:>\r\n<END>\r\n";
    // Offsets count from the first stored file, so offset top.size() points at the four bytes
    // "RIFF" right after the stored top.txt. Every entry set to `fine` shares those same bytes.
    const std::string fine = "! 4! " + std::to_string(top.size()) + "!";  // 4 bytes after top.txt
    struct Case {
        const char* name;
        std::string bgEntry, songEntry, spareEntry;  // "! size! offset!" of each
        std::string expected;                        // {P} stands for the game program
    };
    // What the player does comes after the fault: it stops, or it reads the
    // wrong bytes.
    const std::string stops =
        ", so the player stops with \"ゲームのデータが壊れています。\" when it reads it\n";
    // A damaged entry is reported once against the program, quoting its size and offset as
    // written. It is reported again at each script line that names the file, so spare.wav gets
    // only the first report.
    const Case cases[] = {
        {"negative size", "! -5! 0!", fine, fine,
         "{P}: error: stored file \"bg.bmp\" (size \" -5\", offset \" 0\") is damaged: its size "
         "is not a whole number of bytes" +
             stops +
             "top.txt:1: error: picture \"bg.bmp\" is stored damaged: its size is not a whole "
             "number of bytes" +
             stops},
        {"huge size", fine, "! 99999999999! 0!", fine,
         "{P}: error: stored file \"song.mid\" (size \" 99999999999\", offset \" 0\") is "
         "damaged: it ends past the end of the game program" +
             stops +
             "top.txt:2: error: music \"song.mid\" is stored damaged: it ends past the end of the "
             "game program" +
             stops},
        {"offset out of range, a file no script names", fine, fine, "! 4! 123456!",
         "{P}: error: stored file \"spare.wav\" (size \" 4\", offset \" 123456\") is damaged: it "
         "ends past the end of the game program" +
             stops},
        {"negative and fractional offsets", "! 4! -30!", "! 4! 2.5!", fine,
         "{P}: error: stored file \"bg.bmp\" (size \" 4\", offset \" -30\") is damaged: its "
         "offset is negative, so the player reads bytes from before the stored files in its "
         "place\n"
         "{P}: error: stored file \"song.mid\" (size \" 4\", offset \" 2.5\") is damaged: its "
         "offset is not a whole number of bytes" +
             stops +
             "top.txt:1: error: picture \"bg.bmp\" is stored damaged: its offset is negative, so "
             "the player reads bytes from before the stored files in its place\n"
             "top.txt:2: error: music \"song.mid\" is stored damaged: its offset is not a whole "
             "number of bytes" +
             stops},
        {"every entry sound", fine, fine, fine, ""},
    };
    // Each case builds its own program, so the damaged entries of one case cannot affect another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string image(3000, 'P');
        const std::string field = ImageSizeTag() + "000000003000;";
        image.replace(200, field.size(), field);
        std::string stored = top;
        DisguisePrefix(stored);
        // The index is written by hand so that it can hold sizes and offsets the bind engine would
        // never write.
        const std::string index = std::string(kBeginMarker) + " 4!top.txt! " +
                                  std::to_string(top.size()) + "! 0!bg.bmp" + c.bgEntry +
                                  "song.mid" + c.songEntry + "spare.wav" + c.spareEntry +
                                  std::string(kEndMarker);
        // Bytes no entry names, so that the file is long enough to be bound.
        const std::string game =
            folder.Write("game", image + index + stored + "RIFF" + std::string(4000, 'z'));
        // The {P} in the expected text becomes the full path of the program file just written.
        const Result r = RunCheck("'" + game + "'");
        EXPECT_EQ(r.out, ReplaceAll(c.expected, "{P}", game));
        // Every expected line in these cases is an error, so any expected output means status 1.
        EXPECT_EQ(r.status, c.expected.empty() ? 0 : 1) << r.err;
    }
}

TEST(KobriCheck, TheDemoChecksClean) {
    // The demo game shipped in the source tree must give no findings at all.
    const Result r = RunCheck("'" KOBRI_SOURCE_DIR "/examples/demo'");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0) << r.err;
}

#ifdef KOBRI_PACK
// The demo is packed with KOBRI_PACK from a copy, so the source tree is left as it was.
TEST(KobriCheck, ThePackedDemoChecksClean) {
    TempFolder work;
    const std::string demo = work.path() + "/demo";
    fs::copy(KOBRI_SOURCE_DIR "/examples/demo", demo);
    const std::string log = work.path() + "/pack.txt";
    // The packer's output goes to a log file, which is shown if packing fails.
    ASSERT_EQ(std::system(("'" KOBRI_PACK "' '" + demo + "/demo.kpr' >'" + log + "' 2>&1").c_str()),
              0)
        << Slurp(log);
    // Alone in a folder, so that nothing loose could stand in for a file.
    fs::create_directories(work.path() + "/shipped");
    // The packed game is moved into a folder of its own, so that the loose demo files cannot
    // answer for stored ones.
    fs::rename(demo + "/demo-game", work.path() + "/shipped/demo-game");
    const Result r = RunCheck("'" + work.path() + "/shipped/demo-game'");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0) << r.err;
}
#endif

}  // namespace
}  // namespace kobri
