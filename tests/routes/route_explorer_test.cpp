// The route explorer on small games run by the real engine: which routes it
// finds, how each ends and where, what merges, what no route ran.
#include "tools/routes/route_explorer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bench/route_games.h"
#include "support/test_player.h"
#include "tools/headless/headless_game.h"

namespace kobri::routes {
namespace {

using kobri::testing::TempFolder;

std::string Script(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// A game folder with its files, explored from the start.
RouteMap ExploreFiles(const std::map<std::string, std::string>& files,
                      const ExploreOptions& options = {}) {
    TempFolder game, windows;
    for (const auto& [name, text] : files) game.Write(name, text);
    FixedFontEngine fonts;
    kobri::BmpPictureDecoder pictures;
    HeadlessGame headless({game.path(), std::nullopt, windows.path()}, fonts, pictures);
    return ExploreRoutes(headless.player(), GameSource::Open(game.path()), fonts, pictures,
                         options);
}

// "a > b: end top.txt:12" per route, so that a whole exploration compares
// in one assertion.
std::vector<std::string> Summaries(const RouteMap& map) {
    std::vector<std::string> out;
    for (const Route& r : map.routes) {
        std::string s;
        for (const std::string& c : r.choices) s += (s.empty() ? "" : " > ") + c;
        const EndingNode& e = map.EndingOf(r);
        s += std::string(": ") + EndingName(e.ending) + " " + e.place.file + ":" +
             std::to_string(e.place.line);
        out.push_back(s);
    }
    return out;
}

// Three branches from one list dialog: one leads to a second choice whose
// one entry makes a branch unreachable, one to an error dialog, one into an
// endless loop. The unreachable branch names a script nothing else loads.
const std::vector<std::string> kTree = {
    "<Select:3:left:10001:right:10002:loop:10003:::::>",  // 1
    "//10001",
    "<SetFlag:1:1:>",
    "<Select:2:up:10004:down:10005:::::::>",
    "//10002",  // 5
    "<Image Load:missing.bmp:>",
    "//10003",
    "//10006",
    "<SetFlag:2:1:>",
    "<Jump to:10006:>",  // 10
    "//10004",
    "<END>",
    "//10005",
    "<JumpByFlag:1:1:10007:10008:>",
    "//10008",  // 15
    "<File Change to:never.txt:-1:>",
    "//10007",
    "<END>",
};

TEST(RouteExplorer, PlaysEveryBranchAndSaysHowEachEnds) {
    ExploreOptions options;
    options.maxLines = 3000;
    const RouteMap map = ExploreFiles(
        {{"top.txt", Script(kTree)}, {"never.txt", Script({"never read", "<END>"})}}, options);

    EXPECT_EQ(Summaries(map), (std::vector<std::string>{
                                  "left > up: end top.txt:12",
                                  "left > down: end top.txt:18",
                                  "right: error top.txt:6",
                                  "loop: limit top.txt:10",
                              }));
    EXPECT_NE(map.EndingOf(map.routes[2]).message.find("missing.bmp"), std::string::npos)
        << map.EndingOf(map.routes[2]).message;
    EXPECT_NE(map.EndingOf(map.routes[3]).message.find("3000 lines"), std::string::npos);
    // The loop line 10 jumps back to 8; comments and labels never count.
    EXPECT_EQ(map.uncovered, (std::map<std::string, std::vector<int>>{
                                 {"top.txt", {16}}, {"never.txt", {1, 2}}}));
    ASSERT_EQ(map.choicePoints.size(), 2u);
    EXPECT_EQ(map.choicePoints[0].place, (Place{"top.txt", 1}));
    EXPECT_EQ(map.choicePoints[0].entries, (std::vector<std::string>{"left", "right", "loop"}));
    EXPECT_EQ(map.choicePoints[1].place, (Place{"top.txt", 4}));
    EXPECT_FALSE(map.AllEndWell());
    EXPECT_EQ(map.unexplored, 0);
}

TEST(RouteExplorer, MergesRoutesThatReachAChoiceInTheSameState) {
    struct Case {
        bool flags, menus;
        size_t routes, merges, choicePoints;
    };
    // Flags make every path a state of its own; without them each choice's
    // second entry joins the next choice point the first entry found.
    const Case cases[] = {
        {true, false, 8, 0, 7},
        {true, true, 8, 0, 7},
        {false, false, 2, 2, 3},
        {false, true, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags ? "flags" : "no flags") + (c.menus ? ", menus" : ""));
        const RouteMap map =
            ExploreFiles({{"top.txt", bench::ChoiceChainScript(3, c.flags, c.menus)}});
        EXPECT_EQ(map.routes.size(), c.routes);
        EXPECT_EQ(map.merges.size(), c.merges);
        EXPECT_EQ(map.choicePoints.size(), c.choicePoints);
        EXPECT_TRUE(map.AllEndWell());
        EXPECT_EQ(map.endings.size(), 1u);
        EXPECT_TRUE(map.uncovered.empty());
    }
    // Every path, each once.
    const RouteMap all = ExploreFiles({{"top.txt", bench::ChoiceChainScript(2, true, true)}});
    EXPECT_EQ(Summaries(all), (std::vector<std::string>{
                                  "a1 > a2: end top.txt:15",
                                  "a1 > b2: end top.txt:15",
                                  "b1 > a2: end top.txt:15",
                                  "b1 > b2: end top.txt:15",
                              }));
    // A merged route names the choice point it joins.
    const RouteMap merged = ExploreFiles({{"top.txt", bench::ChoiceChainScript(2, false, false)}});
    ASSERT_EQ(merged.merges.size(), 1u);
    EXPECT_EQ(merged.merges[0].choices, (std::vector<std::string>{"b1"}));
    EXPECT_EQ(merged.choicePoints[merged.merges[0].into].place, (Place{"top.txt", 6}));
}

TEST(RouteExplorer, TextEntryTakesEachGivenTextOrTheDefault) {
    const std::string top = Script({
        "<SetStringsWithDefault:1:Name:Your name?:Taro:>",
        "<CompStr:%StrFlag01%:Hanako:10001:10002:>",
        "//10001",
        "<END>",
        "//10002",
        "<END>",
    });
    const RouteMap byDefault = ExploreFiles({{"top.txt", top}});
    EXPECT_EQ(Summaries(byDefault), (std::vector<std::string>{"Taro: end top.txt:6"}));

    ExploreOptions texts;
    texts.enterTexts = {u"Hanako", u"Jiro"};
    const RouteMap entered = ExploreFiles({{"top.txt", top}}, texts);
    EXPECT_EQ(Summaries(entered), (std::vector<std::string>{"Hanako: end top.txt:4",
                                                            "Jiro: end top.txt:6"}));
    ASSERT_EQ(entered.choicePoints.size(), 1u);
    EXPECT_EQ(entered.choicePoints[0].kind, ChoiceKind::TextEntry);

    // Without a default and without texts the answer is empty.
    const RouteMap empty = ExploreFiles({{"top.txt", Script({
                                                         "<SetStrings:1:Name:Your name?:>",
                                                         "<CompStr:%StrFlag01%::10001:10002:>",
                                                         "//10001",
                                                         "<END>",
                                                         "//10002",
                                                         "<END>",
                                                     })}});
    EXPECT_EQ(Summaries(empty), (std::vector<std::string>{": end top.txt:4"}));
}

TEST(RouteExplorer, ReaderGoesOnAtWaitsAndEachRouteFindsOnlyItsOwnSaves) {
    // Entry "a" saves flag 1 = 1; entry "b" loads the same save name. Had
    // "a"'s save survived into "b", b would end at line 11.
    const RouteMap map = ExploreFiles({{"top.txt", Script({
                                                       "text on a page",
                                                       "<PTO>",
                                                       "<Wait Keys>",
                                                       "<Wait Mouse>",
                                                       "<Select:2:a:10001:b:10002:::::::>",
                                                       "//10001",
                                                       "<SetFlag:1:1:>",
                                                       "<Save:slot:>",
                                                       "<END>",
                                                       "//10002",
                                                       "<Load:slot:>",
                                                       "<JumpByFlag:1:1:10003:10004:>",
                                                       "//10003",
                                                       "<END>",
                                                       "//10004",
                                                       "<END>",
                                                   })}});
    EXPECT_EQ(Summaries(map), (std::vector<std::string>{"a: end top.txt:9",
                                                        "b: end top.txt:16"}));
}

TEST(RouteExplorer, LimitsEndEndlessRoutesAndCutTheExploration) {
    // Each pass through the choice adds one to flag 1: a new state every
    // time, so only the choice limit ends the route.
    const std::string counter = Script({
        "//10001",
        "<CalcFlags:+:1:1:>",
        "<Select:2:again:10001:stop:10002:::::::>",
        "//10002",
        "<END>",
    });
    ExploreOptions fewChoices;
    fewChoices.maxChoices = 4;
    const RouteMap deep = ExploreFiles({{"top.txt", counter}}, fewChoices);
    ASSERT_FALSE(deep.routes.empty());
    EXPECT_EQ(deep.EndingOf(deep.routes[0]).ending, Ending::Limit);
    EXPECT_EQ(deep.routes[0].choices, (std::vector<std::string>(4, "again")));
    EXPECT_EQ(deep.routes.size(), 5u);  // the limit, then "stop" after 4, 3, 2, 1 passes
    EXPECT_FALSE(deep.AllEndWell());

    ExploreOptions fewRoutes;
    fewRoutes.maxRoutes = 3;
    const RouteMap cut = ExploreFiles({{"top.txt", bench::ChoiceChainScript(3, true, false)}},
                                      fewRoutes);
    EXPECT_EQ(cut.routes.size(), 3u);
    // Left unplayed: the second entry of the first choice, and of the third
    // choice reached through the second's second entry.
    EXPECT_EQ(cut.unexplored, 2);
    EXPECT_FALSE(cut.AllEndWell());
}

TEST(RouteExplorer, RunningPastTheLastLineLeavesTheRouteWaiting) {
    // Nothing ends the player there: its window stays open with no line to
    // run, which no reader input changes.
    const RouteMap map = ExploreFiles({{"top.txt", Script({"<Jump to:4998:>"})}});
    ASSERT_EQ(map.routes.size(), 1u);
    const EndingNode& e = map.EndingOf(map.routes[0]);
    EXPECT_EQ(e.ending, Ending::Waiting);
    EXPECT_EQ(e.place, (Place{"top.txt", 5001}));
    EXPECT_FALSE(map.AllEndWell());
}

TEST(RouteExplorer, FirstScriptThatCannotLoadIsAnErrorRoute) {
    // The first script named is not in the game.
    TempFolder game, windows;
    game.Write("top.txt", "<END>\r\n");
    FixedFontEngine fonts;
    kobri::BmpPictureDecoder pictures;
    HeadlessGame headless({game.path(), std::u16string(u"start.txt"), windows.path()}, fonts,
                          pictures);
    const RouteMap map = ExploreRoutes(headless.player(), GameSource::Open(game.path()), fonts,
                                       pictures, {});
    ASSERT_EQ(map.routes.size(), 1u);
    const EndingNode& e = map.EndingOf(map.routes[0]);
    EXPECT_EQ(e.ending, Ending::Error);
    EXPECT_EQ(e.place.line, 0);
    EXPECT_FALSE(e.message.empty());
}

}  // namespace
}  // namespace kobri::routes
