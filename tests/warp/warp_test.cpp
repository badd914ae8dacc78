// Play from a line: the state a warp hands on is the state a reader who
// played the same route has at that line, music included; lines no route
// reaches are refused with the nearest one that is; routes given are
// followed or refused.
#include "tools/warp/warp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bmp_decoder.h"
#include "platform/encoding.h"
#include "platform/fixed_font_engine.h"
#include "platform/scripted_events.h"
#include "support/test_player.h"
#include "support/warp_game.h"
#include "tools/headless/headless_game.h"

namespace kobri::warp {
namespace {

namespace fs = std::filesystem;
namespace g = testing::warp_game;
using testing::TempFolder;

// ParseWarpTarget splits at the last colon, so a path that holds colons keeps them. The line must
// be a positive integer with nothing before or after it. A missing colon, an empty file part,
// zero, a negative number, a trailing letter or a leading space are each refused with
// std::invalid_argument.
TEST(WarpTarget, ParsesFileAndLine) {
    struct Case {
        const char* text;
        const char* file;  // nullptr: refused
        int line;
    };
    const Case cases[] = {
        {"top.txt:12", "top.txt", 12},
        {"/games/a:b/top.txt:3", "/games/a:b/top.txt", 3},  // the last colon counts
        {"top.txt:1", "top.txt", 1},
        {"top.txt", nullptr, 0},
        {"top.txt:", nullptr, 0},
        {":3", nullptr, 0},
        {"top.txt:0", nullptr, 0},
        {"top.txt:-2", nullptr, 0},
        {"top.txt:3x", nullptr, 0},
        {"top.txt: 3", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.file) {
            EXPECT_THROW(ParseWarpTarget(c.text), std::invalid_argument);
            continue;
        }
        const WarpTarget t = ParseWarpTarget(c.text);
        EXPECT_EQ(t.file, c.file);
        EXPECT_EQ(t.line, c.line);
    }
}

// Entries are joined by ">", with spaces around them dropped. Quoting keeps spaces and ">" inside
// an entry and sets the step's quoted flag, so "2" and "\"2\"" parse to different steps. An empty
// entry passes only when quoted. A dangling or doubled ">" and an empty string are refused.
TEST(WarpRoute, ParsesEntriesAsTheRouteReportPrintsThem) {
    struct Case {
        const char* text;
        std::vector<RouteStep> steps;  // empty: refused
    };
    const Case cases[] = {
        {"left > right", {{"left", false}, {"right", false}}},
        {"\"left\" > \"right\"", {{"left", true}, {"right", true}}},
        {"  \"a b\"  >c", {{"a b", true}, {"c", false}}},
        {"\"a > b\" > c", {{"a > b", true}, {"c", false}}},
        {"\"\"", {{"", true}}},
        {"2", {{"2", false}}},
        {"\"2\"", {{"2", true}}},
        {"a >", {}},
        {"> a", {}},
        {"a >  > b", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.steps.empty()) {
            EXPECT_THROW(ParseRoute(c.text), std::invalid_argument);
            continue;
        }
        EXPECT_EQ(ParseRoute(c.text), c.steps);
    }
}

// Each test writes a fresh copy of the warp game into its own temporary folder, so no test sees
// files another one wrote.
class Warping : public ::testing::Test {
  protected:
    Warping() { testing::WriteWarpGame(game); }

    // The target given here overrides any target in options. The fixture's font engine and picture
    // decoder are passed along with the game folder.
    Warp WarpTo(const std::string& file, int line, WarpOptions options = {}) {
        options.target = {file, line};
        return warp::WarpTo(game.path(), options, fonts, pictures);
    }
    // The refusal's message and nearest line, or a failure when it warps.
    WarpRefused Refusal(const std::string& file, int line, WarpOptions options = {}) {
        try {
            WarpTo(file, line, std::move(options));
        } catch (const WarpRefused& refused) {
            return refused;
        }
        // This is reached only when WarpTo returned instead of throwing. The empty WarpRefused
        // returned after the failure lets the caller's checks go on running.
        ADD_FAILURE() << file << ":" << line << " was not refused";
        return WarpRefused("");
    }

    TempFolder game;
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
};

// The game played in one go with scripted input on the test host, stopped
// as the line (from 1) of top.txt is about to run: what a reader has there.
struct Reference {
    // The player's snapshot, taken as the target line is about to run.
    PlayerState state;
    // The host's media devices at that same moment, compared with the warp's music.
    std::vector<MediaDevice> music;
};

// The whole game runs headless with the scripted input. A local exception type thrown from the
// line callback stops the run once the target line comes up, after the snapshot is taken. The game
// therefore never runs that line or any later one.
Reference PlayTo(const std::string& game, const std::string& inputs, int line, FontEngine& fonts,
                 PictureDecoder& pictures) {
    struct Reached : RunInterrupted {};
    TempFolder windows;
    HeadlessGame headless({game, std::nullopt, windows.path()}, fonts, pictures);
    headless.host.Queue(ParseScriptedEvents(inputs));
    Reference ref;
    headless.host.onLine = [&](int index, const std::u16string&) {
        // The callback's index counts from 0, so 1 is added to compare it with the 1-based line.
        if (index + 1 != line) return;
        ref.state = headless.player().Snapshot();
        ref.music = headless.host.mediaDevices();
        throw Reached{};
    };
    // If the line is never reached, Run ends without Reached, this expectation fails and a default
    // Reference is returned.
    EXPECT_THROW(headless.Run(), Reached);
    return ref;
}

TEST_F(Warping, StandsWhereAReaderOfTheSameRouteStands) {
    // Into the loop's first turn, and past the loop, both behind the choice.
    struct Case {
        int line;
        const char* inputs;  // the reader's input up to there
        double loopText;     // flag 3 there
    };
    // One key and choosing entry 1 reach the loop's first turn, where flag 3 is 1. Three more keys
    // carry the reader past the loop, where flag 3 is 3.
    const Case cases[] = {
        {g::kLoopText, "key 13\nchoose 1\n", 1},
        {g::kLast, "key 13\nchoose 1\nkey 13\nkey 13\nkey 13\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Warp warped = WarpTo("top.txt", c.line);
        const Reference ref = PlayTo(game.path(), c.inputs, c.line, fonts, pictures);
        const PlayerState& s = warped.state;

        EXPECT_EQ(warped.choices, (std::vector<std::string>{"left"}));
        EXPECT_EQ(warped.place, (routes::Place{"top.txt", c.line}));
        EXPECT_EQ(s.script.currentScript, u"Top.txt");  // as the start-up names it
        EXPECT_EQ(s.script.CurrentLine, c.line - 2);    // the line before ran last
        EXPECT_EQ(s.flags.Flag[2], 1);
        EXPECT_EQ(s.flags.Flag[3], c.loopText);
        EXPECT_EQ(s.flags.StrFlag[1], u"left");
        EXPECT_EQ(s.flags.Flag, ref.state.flags.Flag);
        EXPECT_EQ(s.flags.StrFlag, ref.state.flags.StrFlag);
        // The same screen: the picture and the text shown so far.
        const PixelView mine = s.graphics.Fore.view(), theirs = ref.state.graphics.Fore.view();
        ASSERT_EQ(mine.width, theirs.width);
        ASSERT_EQ(mine.height, theirs.height);
        // The stride steps between rows, since a row may hold more pixels than the width. ASSERT
        // stops at the first differing pixel instead of reporting every one.
        for (int y = 0; y < mine.height; ++y)
            for (int x = 0; x < mine.width; ++x)
                ASSERT_EQ(mine.pixels[y * mine.stride + x], theirs.pixels[y * theirs.stride + x])
                    << "at " << x << "," << y;
        EXPECT_EQ(s.graphics.clientWidth, ref.state.graphics.clientWidth);
        EXPECT_EQ(s.graphics.clientHeight, ref.state.graphics.clientHeight);
        // The clock must also match, so timed effects after the warp stand where the reader's
        // would.
        EXPECT_EQ(s.clock.ticks, ref.state.clock.ticks);
        // The music started before the choice plays on where it would.
        ASSERT_EQ(warped.music.size(), 1u);
        EXPECT_EQ(warped.music, ref.music);
        EXPECT_TRUE(warped.music[0].playing);
        EXPECT_EQ(fs::path(warped.music[0].path).filename(), "theme.wav");
        // Only the game's top.txt was run to get here, named by its full path in the game folder.
        EXPECT_EQ(warped.scriptPaths, (std::vector<std::string>{game.path() + "/top.txt"}));
    }
}

TEST_F(Warping, RefusesLinesNoRouteReachesAndNamesTheNearestThatOneDoes) {
    struct Case {
        int line;
        int nearest;
    };
    // Label lines are jumped past; of two lines as near, the later wins.
    const Case cases[] = {
        {g::kLeftLabel, g::kLeftFlag},
        {g::kRightLabel, g::kRightFlag},
        {g::kAfterEnd, g::kEnd},
        {400, g::kAfterEnd - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const WarpRefused refused = Refusal("top.txt", c.line);
        // nearestLine is the line the message names, so a caller can offer it without parsing the
        // text.
        EXPECT_EQ(refused.nearestLine, c.nearest);
        EXPECT_EQ(std::string(refused.what()),
                  "top.txt:" + std::to_string(c.line) +
                      " is not reached by any route; the nearest line a route reaches is "
                      "top.txt:" +
                      std::to_string(c.nearest));
    }
    // A file no route runs has no line to offer, so nearestLine is left empty and the message
    // names only the file.
    const WarpRefused never = Refusal("never.txt", 1);
    EXPECT_EQ(std::string(never.what()), "no route runs a line of never.txt");
    EXPECT_FALSE(never.nearestLine);
}

TEST_F(Warping, FollowsTheRouteGiven) {
    struct Case {
        const char* route;
        double branch;  // flag 2
        const char* name;
    };
    // An unquoted entry may be a name or a 1-based position among the choice's entries, so "2"
    // picks "right". Flag 2 records the branch taken and StrFlag 1 its name.
    const Case cases[] = {
        {"right", 2, "right"}, {"\"right\"", 2, "right"}, {"2", 2, "right"},  // the second entry
        {"1", 1, "left"},      {"left", 1, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        WarpOptions options;
        options.route = ParseRoute(c.route);
        const Warp warped = WarpTo("top.txt", g::kLast, options);
        EXPECT_EQ(warped.state.flags.Flag[2], c.branch);
        EXPECT_EQ(warped.state.flags.StrFlag[1], Utf8ToUtf16(c.name));
        EXPECT_EQ(warped.choices, (std::vector<std::string>{c.name}));
    }
    // A line only the other branch runs.
    WarpOptions right;
    right.route = ParseRoute("right");
    // The given route is followed as far as it goes. The message names where it stops and its end,
    // and the nearest line it reaches is the choice itself.
    const WarpRefused refused = Refusal("top.txt", g::kLeftFlag, right);
    EXPECT_EQ(std::string(refused.what()),
              "top.txt:9 is not reached by the route given (\"right\"): it stops at "
              "top.txt:22 (end); the nearest line it reaches is top.txt:7");
    EXPECT_EQ(refused.nearestLine, g::kChoice);
}

TEST_F(Warping, RefusesARouteThatDoesNotFit) {
    struct Case {
        const char* route;  // nullptr: no entries at all
        const char* message;
    };
    // "middle" is not an entry name. The quoted "2" is only a name, never a position. "3" is past
    // the two entries. Each refusal lists the entries the choice has.
    const Case cases[] = {
        {"middle",
         "the route given has no entry \"middle\" at the choice at top.txt:7 (its entries: "
         "\"left\", \"right\")"},
        {"\"2\"",
         "the route given has no entry \"2\" at the choice at top.txt:7 (its entries: \"left\", "
         "\"right\")"},
        {"3",
         "the route given has no entry \"3\" at the choice at top.txt:7 (its entries: \"left\", "
         "\"right\")"},
        {nullptr,
         "top.txt:21 is not reached by the route given (no choice): it has no entry left for "
         "the choice at top.txt:7; the nearest line it reaches is top.txt:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route ? c.route : "(none)");
        WarpOptions options;
        // An empty route runs out of entries at the first choice. The target beyond the choice is
        // then refused with the choice as its nearest line.
        options.route = c.route ? ParseRoute(c.route) : std::vector<RouteStep>{};
        EXPECT_EQ(std::string(Refusal("top.txt", g::kLast, options).what()), c.message);
    }
}

// The warp replays the route's saves into the given windows folder. Stopping at the save line
// means the save has not yet run, so the older file of the same name keeps its contents. One line
// later it has been rewritten.
TEST_F(Warping, WritesTheRoutesSavesBesideTheReadersOwn) {
    TempFolder windows;
    windows.Write("mine.dat", "a reader's save");
    windows.Write("warpsave.dat", "an older save of the same name");
    WarpOptions options;
    options.windowsFolder = windows.path();
    // Just before the save, the old file of the same name is as it was.
    WarpTo("top.txt", g::kSave, options);
    EXPECT_EQ(testing::Slurp(windows.path() + "/warpsave.dat"), "an older save of the same name");
    const Warp warped = WarpTo("top.txt", g::kSave + 1, options);
    const std::string save = testing::Slurp(windows.path() + "/warpsave.dat");
    // Flags 1 and 2 on the save's second and third lines.
    EXPECT_EQ(save.substr(0, 16), " 0 \r\n 10 \r\n 1 \r\n");
    // A file the route never writes is left untouched.
    EXPECT_EQ(testing::Slurp(windows.path() + "/mine.dat"), "a reader's save");
    // A loose game's music stays where it is.
    ASSERT_EQ(warped.music.size(), 1u);
    // The music path points into the game folder itself, not into a copy.
    EXPECT_EQ(warped.music[0].path, game.path() + "/theme.wav");
}

TEST_F(Warping, FindsTheScriptByItsPathOrAsTheGameNamesIt) {
    // The script is found by its full path, by a path with "./" in it, by the name in any letter
    // case and by the plain name. Each one resolves to the same place, named "top.txt".
    const std::vector<std::string> found = {
        game.path() + "/top.txt",
        game.path() + "/./top.txt",
        "TOP.TXT",
        "top.txt",
    };
    for (const std::string& file : found) {
        SCOPED_TRACE(file);
        EXPECT_EQ(WarpTo(file, g::kLoopText).place, (routes::Place{"top.txt", g::kLoopText}));
    }
    TempFolder elsewhere;
    const std::string outside = elsewhere.Write("top.txt", "<END>\r\n");
    // A same-named file outside the game folder is refused, and the message names the canonical
    // game folder.
    EXPECT_EQ(std::string(Refusal(outside, 1).what()),
              outside + " is not in the game's folder " + fs::canonical(game.path()).string());
    // A name that no script of the game has is refused as not being a script of the game.
    EXPECT_EQ(std::string(Refusal("nosuch.txt", 1).what()),
              "nosuch.txt is not a script of the game");
}

TEST(WarpTextEntry, TriesEachTextGivenAndTypesTheOneThatLeadsThere) {
    TempFolder game;
    game.Write("top.txt",
               "<SetStrings:1:Name:Your name?:>\r\n"
               "<CompStr:%StrFlag01%:b:10002:10001:>\r\n"
               "//10001\r\n"
               "<END>\r\n"
               "//10002\r\n"
               "<SetFlag:1:7:>\r\n"
               "only for b\r\n"
               "<END>\r\n");
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    WarpOptions options;
    options.target = {"top.txt", 7};
    options.enterTexts = {u"a", u"b"};
    const Warp warped = warp::WarpTo(game.path(), options, fonts, pictures);
    EXPECT_EQ(warped.choices, (std::vector<std::string>{"b"}));
    EXPECT_EQ(warped.state.flags.StrFlag[1], u"b");
    EXPECT_EQ(warped.state.flags.Flag[1], 7);
    // Without the text no route gets there.
    options.enterTexts = {u"a"};
    EXPECT_THROW(warp::WarpTo(game.path(), options, fonts, pictures), WarpRefused);
}

}  // namespace
}  // namespace kobri::warp
