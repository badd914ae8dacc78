// kobri-playtest end to end: real program, small script fixtures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "archive/bound_format.h"
#include "support/audio_files.h"
#include "support/test_player.h"
#include "support/warp_game.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;

using testing::Slurp;

struct Result {
    int exitCode;
    std::string out, err, state, trace;
};

class Playtest : public ::testing::Test {
  protected:
    testing::TempFolder game;
    testing::TempFolder work;

    // environment: more VAR=value settings for the program (they come after
    // the test's own Windows folder, so they may replace it), or empty.
    Result Run(const std::string& arguments, const std::string& environment = "") {
        const std::string cmd = "KOBRI_WINDOWS_DIR='" + work.path() + "/win' " + environment +
                                " '" KOBRI_PLAYTEST "' --state '" + work.path() +
                                "/state.json' --trace '" + work.path() + "/trace.txt' " +
                                arguments + " >'" + work.path() + "/out.txt' 2>'" + work.path() +
                                "/err.txt'";
        fs::remove(work.path() + "/state.json");
        const int status = std::system(cmd.c_str());
        Result r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(work.path() + "/out.txt");
        r.err = Slurp(work.path() + "/err.txt");
        r.state = Slurp(work.path() + "/state.json");
        r.trace = Slurp(work.path() + "/trace.txt");
        return r;
    }
    std::string Inputs(const std::string& content) { return work.Write("inputs.txt", content); }
};

TEST_F(Playtest, RunsAGameFolderToItsEndAndWritesTraceAndState) {
    game.Write("top.txt", "//start\r\n<SetCaption:Demo:>\r\nHello\r\n<END>\r\n");
    const Result r = Run("--inputs '" + Inputs("# one key ends the page wait\nkey 13\n") + "' '" +
                         game.path() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.state.find("\"end\": \"end\""), std::string::npos) << r.state;
    EXPECT_NE(r.state.find("\"caption\": \"Demo\""), std::string::npos);
    EXPECT_NE(r.state.find("\"flags\": [0, 0"), std::string::npos);
    EXPECT_EQ(r.trace, "0\t//start\n1\t<SetCaption:Demo:>\n2\tHello\n3\t<END>\n");
}

TEST_F(Playtest, EndStates) {
    struct Case {
        const char* script;
        const char* inputs;
        const char* extra;
        const char* end;
        int exitCode;
    } cases[] = {
        {"Hello\r\n<END>\r\n", "", "", "waiting", 0},
        {"Hello\r\n<END>\r\n", "close\n", "", "closed", 0},
        {"<Jump to:5000:>\r\n", "", "", "idle", 0},
        {"//a\r\n<Jump to:-1:>\r\n", "", "--max-lines 50", "timeout", 0},
        {"<JumpAtClose:40000:>\r\n<END>\r\n", "answer Abort\n", "", "abort", 0},
        {"<JumpAtClose:40000:>\r\n<END>\r\n", "", "", "waiting", 0},
        {"Hello\r\n<END>\r\n", "answer Yes\n", "", "input-mismatch", 1},
        {"Hello\r\n<END>\r\n", "@100 key 13\n", "--timeout-ms 50", "timeout", 0},
        {"Hello\r\n<END>\r\n", "@100 key 13\n", "", "end", 0},
        {"Hello\r\n<END>\r\n", "@100 key 13\n", "--wall-timeout-ms 60000", "end", 0},
    };
    for (const auto& c : cases) {
        game.Write("top.txt", c.script);
        const Result r = Run(std::string(c.extra) + " --inputs '" + Inputs(c.inputs) + "' '" +
                             game.path() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script << " / " << c.inputs << r.err;
        EXPECT_NE(r.state.find(std::string("\"end\": \"") + c.end + "\""), std::string::npos)
            << c.script << " / " << c.inputs << "\n"
            << r.state;
    }
}

TEST_F(Playtest, AWaitingRunNamesItsWait) {
    struct Case {
        const char* script;
        const char* wait;  // nullptr: no wait key
    } cases[] = {
        {"Hello\r\n<END>\r\n", "page-wait"},
        {"<Wait Keys>\r\n<END>\r\n", "key-wait"},
        {"<Wait KeyIn>\r\n<END>\r\n", "key-wait"},
        {"<Wait Mouse>\r\n<END>\r\n", "mouse-wait"},
        {"<JumpAtClose:40000:>\r\n<END>\r\n", "message-box"},
        {"<END>\r\n", nullptr},
    };
    for (const auto& c : cases) {
        game.Write("top.txt", c.script);
        const Result r = Run("'" + game.path() + "'");
        EXPECT_EQ(r.exitCode, 0) << c.script << r.err;
        if (c.wait) {
            EXPECT_NE(
                r.state.find("\"end\": \"waiting\",\n  \"wait\": \"" + std::string(c.wait) + "\""),
                std::string::npos)
                << c.script << "\n"
                << r.state;
        } else {
            EXPECT_EQ(r.state.find("\"wait\""), std::string::npos) << r.state;
        }
    }
}

// Saves go to --windows-dir, else $KOBRI_WINDOWS_DIR, else a folder of the
// run's own that is gone afterwards: a test run never touches the saves of
// the player a reader uses.
TEST_F(Playtest, SavesGoToTheNamedWindowsFolderOrAPrivateOne) {
    game.Write("top.txt", "<SetFlag:1:7:>\r\n<Save:slot:>\r\n<END>\r\n");
    const std::string home = work.path() + "/home", tmp = work.path() + "/tmp";
    fs::create_directories(home);
    fs::create_directories(tmp);
    const std::string noNamedFolder =
        "env -u KOBRI_WINDOWS_DIR -u XDG_DATA_HOME HOME='" + home + "' TMPDIR='" + tmp + "'";

    Result r =
        Run("--windows-dir '" + work.path() + "/named' '" + game.path() + "'", noNamedFolder);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(work.path() + "/named/slot.dat"));

    r = Run("'" + game.path() + "'", "KOBRI_WINDOWS_DIR='" + work.path() + "/fromenv'");
    EXPECT_TRUE(fs::exists(work.path() + "/fromenv/slot.dat"));

    r = Run("'" + game.path() + "'", noNamedFolder);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.state.find("\"end\": \"end\""), std::string::npos) << r.state;
    EXPECT_FALSE(fs::exists(home + "/.local/share/kobri"));
    for (const auto& entry : fs::directory_iterator(tmp))
        EXPECT_EQ(entry.path().filename().string().rfind("kobri-windows", 0), std::string::npos)
            << "the private Windows folder was left behind: " << entry.path();
    // A run that stops at a wait removes it as well.
    game.Write("top.txt", "<Save:slot:>\r\nHello\r\n<END>\r\n");
    r = Run("'" + game.path() + "'", noNamedFolder);
    EXPECT_NE(r.state.find("\"wait\": \"page-wait\""), std::string::npos) << r.state;
    for (const auto& entry : fs::directory_iterator(tmp))
        EXPECT_EQ(entry.path().filename().string().rfind("kobri-windows", 0), std::string::npos);
}

TEST_F(Playtest, ListsMessageBoxesWithTheirAnswers) {
    game.Write("top.txt", "<JumpAtClose:40000:>\r\n<END>\r\n");
    const Result r = Run("--inputs '" + Inputs("answer Ignore\n") + "' '" + game.path() + "'");
    EXPECT_NE(r.state.find("\"title\": \"KOBRI Kernel\""), std::string::npos) << r.state;
    EXPECT_NE(r.state.find("\"answer\": \"Ignore\""), std::string::npos);
    EXPECT_NE(r.state.find("エラーが発生しました。\\r\\n"), std::string::npos);
}

TEST_F(Playtest, ListsMediaCommandsAndSoundCallsInVirtualTime) {
    // Music in a file whose name has a blank, and an effect that ends
    // before the music timer first looks.
    game.Write("the song.wav", testing::MakeWave(8000, 1, 8000, 0));
    game.Write("se.wav", testing::MakeWave(8000, 1, 3200, 0));
    game.Write("top.txt", "<PlayBGM:the song.wav:>\r\n<PlaySE:se.wav:>\r\n<END>\r\n");
    const Result r = Run("'" + game.path() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string mci = "\"mci\": [\n    \"open \\\"" + game.path() +
                            "/the song.wav\\\" alias ID1\",\n"
                            "    \"set ID1 time format milliseconds\",\n"
                            "    \"status ID1 length\",\n"
                            "    \"play ID1\",\n"
                            "    \"stop ID1\",\n"
                            "    \"close ID1\"\n  ]";
    EXPECT_NE(r.state.find(mci), std::string::npos) << r.state;
    const std::string sounds =
        "\"sounds\": [\n    {\"path\": \"" + game.path() +
        "/se.wav\", \"flags\": 0},\n    {\"path\": \"1\", \"flags\": 8}\n  ]";
    EXPECT_NE(r.state.find(sounds), std::string::npos) << r.state;
}

TEST_F(Playtest, MismatchNamesTheInputLine) {
    game.Write("top.txt", "Hello\r\n<END>\r\n");
    const Result r =
        Run("--inputs '" + Inputs("# comment\n\nchoose 1\n") + "' '" + game.path() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("inputs line 3"), std::string::npos) << r.err;
}

TEST_F(Playtest, ChooseAndEnterAnswerTheDialogs) {
    game.Write("top.txt",
               "<Select:3:north:10001:south:10002:east:10003:::::>\r\n<END>\r\n"
               "//10001\r\n<SetFlag:1:1:>\r\n<Jump to:10009:>\r\n"
               "//10002\r\n<SetFlag:1:2:>\r\n<Jump to:10009:>\r\n"
               "//10003\r\n<SetFlag:1:3:>\r\n"
               "//10009\r\n<SetStringsWithDefault:5:Name:Your name?:Taro:>\r\n<END>\r\n");
    struct Case {
        const char* inputs;
        int exitCode;
        const char* end;
        const char* flags;     // the start of the numeric flags
        const char* strflag5;  // the start of the string flags up to index 5
    } cases[] = {
        // Counting from 1; the typed text replaces the default, its first
        // colon stored as a caret.
        {"choose 2\nenter 花子:a:b\n", 0, "end", "[0, 2, 0", "[\"\", \"\", \"\", \"\", \"\", \"花子^a:b\""},
        {"choose 3\nenter x\n", 0, "end", "[0, 3, 0", "[\"\", \"\", \"\", \"\", \"\", \"x\""},
        // No fourth entry; an empty text cannot be confirmed; a text is no
        // choice.
        {"choose 4\n", 1, "input-mismatch", "[0, 0, 0", nullptr},
        {"choose 1\nenter\n", 1, "input-mismatch", "[0, 1, 0", nullptr},
        {"enter x\n", 1, "input-mismatch", "[0, 0, 0", nullptr},
    };
    for (const auto& c : cases) {
        const Result r = Run("--inputs '" + Inputs(c.inputs) + "' '" + game.path() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.inputs << r.err;
        EXPECT_NE(r.state.find(std::string("\"end\": \"") + c.end + "\""), std::string::npos)
            << c.inputs << r.state;
        EXPECT_NE(r.state.find(std::string("\"flags\": ") + c.flags), std::string::npos)
            << c.inputs << r.state;
        if (c.strflag5) {
            EXPECT_NE(r.state.find(std::string("\"strflags\": ") + c.strflag5), std::string::npos)
                << c.inputs << r.state;
        }
    }
}

TEST_F(Playtest, BadArgumentsAndFilesExitWithTwo) {
    game.Write("top.txt", "<END>\r\n");
    const std::string cases[] = {
        "",                                                               // no game
        "--bogus '" + game.path() + "'",                                  // unknown option
        "--max-lines x '" + game.path() + "'",                            // bad number
        "--wall-timeout-ms -5 '" + game.path() + "'",                     // negative
        "'" + work.path() + "/missing'",                                  // no such game
        "--inputs '" + work.path() + "/none.txt' '" + game.path() + "'",  // unreadable inputs
        "--inputs '" + Inputs("jump 3\n") + "' '" + game.path() + "'",    // unknown event
        "'" + game.path() + "/top.txt'",  // a file that is no game program
        "'" + work.path() + "/fifo'",     // no regular file: its open would block
        "/dev/zero",                      // no regular file: it never ends
    };
    ASSERT_EQ(mkfifo((work.path() + "/fifo").c_str(), 0600), 0);
    for (const auto& args : cases) {
        const Result r = Run(args, "timeout 60");
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

// Lines that never let virtual time pass escape the virtual limit; the real
// one still ends the run, close to when it is due.
TEST_F(Playtest, WallTimeoutEndsALoopThatNeverWaits) {
    game.Write("top.txt", "//a\r\n<Jump to:-1:>\r\n");
    const auto began = std::chrono::steady_clock::now();
    const Result r = Run("--max-lines 1000000000000 --wall-timeout-ms 700 '" + game.path() + "'");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.state.find("\"end\": \"timeout\""), std::string::npos) << r.state;
    EXPECT_NE(r.err.find("real time ran out"), std::string::npos) << r.err;
    EXPECT_GE(took, 700);
    // Start-up, the trace and the state file are all that may come on top.
    EXPECT_LT(took, 700 + 2000);
}

TEST_F(Playtest, ScriptOptionPicksTheFirstScript) {
    game.Write("other.txt", "<SetCaption:other:>\r\n<END>\r\n");
    const Result r = Run("--script other.txt '" + game.path() + "'");
    EXPECT_NE(r.state.find("\"caption\": \"other\""), std::string::npos) << r.state << r.err;
}

// A desktop whose locale writes decimal commas must not change how a script
// reads, shows, saves or reports its numbers. The locale is made for the
// test, so that it runs on a machine that has none installed.
TEST_F(Playtest, NumbersIgnoreADecimalCommaLocale) {
    const std::string locales = work.path() + "/locales";
    fs::create_directories(locales);
    const std::string made = "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >'" +
                             work.path() + "/localedef.txt' 2>&1";
    const int status = std::system(made.c_str());
    const std::string environment =
        "LOCPATH='" + locales + "' LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de";
    // localedef exits 1 when it only warned; the proof is the locale itself.
    const std::string check =
        environment + " locale decimal_point >'" + work.path() + "/point.txt' 2>&1";
    ASSERT_EQ(std::system(check.c_str()), 0) << Slurp(work.path() + "/point.txt");
    ASSERT_EQ(Slurp(work.path() + "/point.txt"), ",\n")
        << "no decimal-comma locale could be made (localedef status " << status << "):\n"
        << Slurp(work.path() + "/localedef.txt");

    game.Write("top.txt",
               "<SetFlag:1:2.5:>\r\n<CalcFlags:+:2:0.1:>\r\n<CalcFlags:+:2:0.1:>\r\n"
               "<CalcFlags:+:2:0.1:>\r\n<AutoSetStr:1:%Flag01%:>\r\n"
               "<SetCaption:%Flag01% %Flag02%:>\r\n<Save:de:>\r\n"
               "<SetFlag:1:0:>\r\n<SetFlag:2:0:>\r\n<Load:de:>\r\n<END>\r\n");
    const Result r = Run("'" + game.path() + "'", environment);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.state.find("\"flags\": [0, 2.5, 0.30000000000000004, 0, "), std::string::npos)
        << r.state;
    EXPECT_NE(r.state.find("\"strflags\": [\"\", \"2.5\", \"\""), std::string::npos) << r.state;
    EXPECT_NE(r.state.find("\"caption\": \"2.5 0.3\""), std::string::npos) << r.state;
    EXPECT_NE(r.state.find("\"end\": \"end\""), std::string::npos) << r.state;
    EXPECT_EQ(Slurp(work.path() + "/win/de.dat").substr(0, 35),
              " 0 \r\n 2.5 \r\n 0.30000000000000004 \r\n");
}

// A bound game: the player image, the index, the stored files.
std::string BoundGame(const std::string& player, const std::string& script) {
    std::string stored = script;
    DisguisePrefix(stored);
    return player + std::string(kBeginMarker) + " 1!top.txt! " + std::to_string(script.size()) +
           "! 0!" + std::string(kEndMarker) + stored;
}

TEST_F(Playtest, BoundModeStartsAtTheThresholdSize) {
    const std::string player = Slurp(KOBRI_PLAYER_LIB);
    ASSERT_FALSE(player.empty());
    const auto s = FindImageSizeField(player);
    ASSERT_TRUE(s.has_value());
    ASSERT_EQ(*s, static_cast<int64_t>(player.size()));
    // The archive's script and a loose top.txt tell the modes apart.
    game.Write("top.txt", "<SetCaption:loose:>\r\n<END>\r\n");
    std::string bound = BoundGame(player, "<SetCaption:bound:>\r\n<END>\r\n");
    const int64_t threshold = BoundThresholdFor(*s);
    ASSERT_LT(static_cast<int64_t>(bound.size()), threshold);

    bound.resize(static_cast<size_t>(threshold), '\0');
    game.Write("game", bound);
    Result r = Run("'" + game.path() + "/game'");
    EXPECT_NE(r.state.find("\"caption\": \"bound\""), std::string::npos) << r.state << r.err;

    bound.resize(static_cast<size_t>(threshold - 1));
    game.Write("game", bound);
    r = Run("'" + game.path() + "/game'");
    EXPECT_NE(r.state.find("\"caption\": \"loose\""), std::string::npos) << r.state << r.err;
}

TEST_F(Playtest, SnapshotsArePngFiles) {
    game.Write("top.txt", "Hello\r\n<END>\r\n");
    const Result r = Run("--snap-dir '" + work.path() + "/snaps' --inputs '" +
                         Inputs("snap first\nkey 13\n") + "' '" + game.path() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"first.png", "final.png"}) {
        const std::string png = Slurp(work.path() + "/snaps/" + name);
        ASSERT_GT(png.size(), 8u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG") << name;
    }
}

TEST_F(Playtest, TheDemoGamePlaysThroughBothPartsWithoutAnError) {
    // A click for every wait, a name, the second entry of the on-screen
    // menu, and more clicks: the demo must reach its <END> in the second
    // script (the effects part) without any error dialog. Clicks that come
    // while the menu waits pick nothing, so the thirty before it may be
    // more than the waits before it.
    std::string inputs = "click 320 240\nclick 320 240\nenter 花子\n";
    for (int i = 0; i < 30; ++i) inputs += "click 320 240\n";
    inputs += "move 300 255\nclick 300 255\n";
    for (int i = 0; i < 80; ++i) inputs += "click 320 240\n";
    const Result r = Run("--inputs '" + Inputs(inputs) + "' '" KOBRI_SOURCE_DIR "/examples/demo'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.state.find("\"end\": \"end\""), std::string::npos) << r.state;
    EXPECT_NE(r.state.find("\"messages\": []"), std::string::npos) << r.state;
    for (const char* line : {"「どうぞ、%StrFlag01% さん。読み終わったら返してくださいね。」",
                             "<File Change to:effects.txt:0:>", "<Image Show:bg_room.bmp:11:>",
                             "<DispEffect:0:1:>", "<DownToneD:48:0:96:8:>"})
        EXPECT_NE(r.trace.find(line), std::string::npos) << line;
    EXPECT_EQ(r.trace.find("「窓の外では"), std::string::npos);
}

// From a line: the run starts there in the state the route leads to, and
// the state file says where it started and which entries led there.
TEST_F(Playtest, WarpStartsTheRunAtTheLine) {
    namespace g = testing::warp_game;
    testing::WriteWarpGame(game);
    struct Case {
        std::string args;
        int exitCode;
        const char* end;        // in the state file; nullptr: none written
        const char* choices;    // the warp's entries, as the state file has them
        const char* traceHead;  // the trace's first line
        const char* err;        // the end of what it said on standard error
    };
    const std::string loop = std::to_string(g::kLoopText), last = std::to_string(g::kLast);
    const Case cases[] = {
        // The loop's three turns and the last text, each ended by a key.
        {"--warp top.txt:" + loop + " --inputs '" + Inputs("key 13\nkey 13\nkey 13\nkey 13\n") +
             "'",
         0, "end", "[\"left\"]", "18\tloop %Flag03%\n", ""},
        {"--warp top.txt:" + last + " --route right", 0, "waiting", "[\"right\"]",
         "20\tthe end, %StrFlag01%\n", ""},
        {"--warp top.txt:" + last + " --route '\"2\"'", 2, nullptr, nullptr, nullptr,
         "the route given has no entry \"2\" at the choice at top.txt:7 (its entries: "
         "\"left\", \"right\")\n"},
        {"--warp top.txt:" + std::to_string(g::kRightLabel), 2, nullptr, nullptr, nullptr,
         "top.txt:12 is not reached by any route; the nearest line a route reaches is "
         "top.txt:13\n"},
        {"--route right", 2, nullptr, nullptr, nullptr, ""},  // no line to go to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Run(c.args + " '" + game.path() + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        const std::string err = c.err;
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), err.size())), err);
        if (!c.end) {
            EXPECT_EQ(r.state, "");
            continue;
        }
        EXPECT_NE(r.state.find(std::string("\"end\": \"") + c.end + "\""), std::string::npos)
            << r.state;
        EXPECT_NE(r.state.find(std::string("\"choices\": ") + c.choices), std::string::npos)
            << r.state;
        EXPECT_EQ(r.trace.substr(0, r.trace.find('\n') + 1), c.traceHead);
    }
}

}  // namespace
}  // namespace kobri
