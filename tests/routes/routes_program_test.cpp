// kobri-routes end to end: exit status, what it prints, the report folder,
// and the demo game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_player.h"

namespace kobri {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::Slurp;

using Result = testing::ProgramRun;

// environment: assignments put before the program, such as "PATH=/none".
Result RunRoutes(const std::string& arguments, const std::string& environment = "") {
    return testing::RunCommand(environment + " '" KOBRI_ROUTES "' " + arguments);
}

TEST(KobriRoutes, DemoEndsWellOnEveryRouteWithItsReport) {
    TempFolder report;
    const Result r = RunRoutes("--report '" + report.path() + "/r' '" KOBRI_SOURCE_DIR
                               "/examples/demo'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The name entry takes its default; the menu's two entries both reach
    // the end of the second script. Line 78 is the <END> after the change
    // of script.
    EXPECT_EQ(r.out,
              "route 1: \"ななし\" > \"窓の外を眺める\": end at effects.txt:44\n"
              "route 2: \"ななし\" > \"本を一冊借りる\": end at effects.txt:44\n"
              "uncovered: top.txt:78: <END>\n"
              "2 routes (2 end), 2 choice points, 0 merged\n");
    const std::string json = Slurp(report.path() + "/r/routes.json");
    EXPECT_NE(json.find(R"({"choices": ["ななし", "本を一冊借りる"], "end": "end", "file": "effects.txt", "line": 44)"),
              std::string::npos)
        << json;
    EXPECT_NE(Slurp(report.path() + "/r/routes.dot").find("c2 -> e1 [label=\"本を一冊借りる\"];"),
              std::string::npos);
    const std::string html = Slurp(report.path() + "/r/index.html");
    // setup.sh installs Graphviz, so the page carries the drawn graph.
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("本を一冊借りる"), std::string::npos);
}

TEST(KobriRoutes, ExitsWithOneWhenARouteGoesWrongAndWritesThePageWithoutDot) {
    TempFolder game, report;
    game.Write("top.txt",
               "<Select:2:fine:10001:broken:10002:::::::>\r\n//10001\r\n<END>\r\n"
               "//10002\r\n<Image Load:missing.bmp:>\r\n<END>\r\n");
    // Without dot on the path the page still comes, without the graph.
    const Result r = RunRoutes("--report '" + report.path() + "' '" + game.path() + "'",
                               "PATH=/nonexistent");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("route 2: \"broken\": error at top.txt:5: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("uncovered: top.txt:6: <END>\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("kobri-routes: index.html has no graph: Graphviz's dot was not found"),
              std::string::npos)
        << r.err;
    const std::string html = Slurp(report.path() + "/index.html");
    EXPECT_EQ(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("Graphviz's dot was not found"), std::string::npos);
    EXPECT_TRUE(fs::exists(report.path() + "/routes.json"));
}

// A game whose routes never end: the exploration stops at the time limit
// and says so. The line limit is set far beyond what any machine runs in a
// second, so only the clock can stop it, however fast the machine is.
TEST(KobriRoutes, TheTimeLimitStopsTheExploration) {
    TempFolder game;
    std::string top;
    for (int i = 0; i < 10; ++i)
        top += "<Select:2:a:10001:b:10001:::::::>\r\n//10001\r\n<CalcFlags:+:1:1:>\r\n";
    game.Write("top.txt", top + "//10002\r\n<CalcFlags:+:2:1:>\r\n<Jump to:10002:>\r\n");
    const Result r =
        RunRoutes("--time-limit 1 --max-lines 1000000000000 '" + game.path() + "'", "timeout 60");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("exploration stopped: 1 s of real time (--time-limit); "),
              std::string::npos)
        << r.out;
    // Standard error is no terminal here: no progress on it.
    EXPECT_EQ(r.err.find("elapsed"), std::string::npos) << r.err;
}

TEST(KobriRoutes, BadArgumentsAndUnreadableGamesExitWithTwo) {
    TempFolder empty;
    const std::string cases[] = {
        "",                                        // no game
        "--max-routes 0 '" + empty.path() + "'",   // not a count
        "--max-lines",                             // no value
        "--time-limit -1 '" + empty.path() + "'",  // not a number of seconds
        "--colour '" + empty.path() + "'",         // unknown option
        "'" + empty.path() + "/nothing-here'",     // no such game
        "'" + empty.path() + "'",                  // a folder without top.txt
        "'" + empty.path() + "/fifo'",             // no regular file: its open would block
        "/dev/zero",                               // no regular file: it never ends
    };
    ASSERT_EQ(mkfifo((empty.path() + "/fifo").c_str(), 0600), 0);
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const Result r = RunRoutes(args, "timeout 60");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("kobri-routes: "), std::string::npos);
    }
}

}  // namespace
}  // namespace kobri
