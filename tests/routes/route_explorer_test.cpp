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
    EXPECT_EQ(map.uncovered, (std::map<std::string, std::vector<UncoveredLine>>{
                                 {"top.txt", {{16, "<File Change to:never.txt:-1:>"}}},
                                 {"never.txt", {{1, "never read"}, {2, "<END>"}}}}));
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

TEST(RouteExplorer, AChoiceFromWhichNoRouteEndsIsAnEndlessLoop) {
    struct Case {
        const char* name;
        std::vector<std::string> top;
        std::vector<std::string> routes;
        bool endsWell;
    };
    // A comment stands between each label and its choice: a jump to the
    // line just before the one that asks for it would not be taken.
    const Case cases[] = {
        {"every entry leads back to the same choice",
         {"//10005", "// round", "<Select:2:A:10005:B:10005:::::::>"},
         {": loop top.txt:3"},
         false},
        {"a branch that goes round for ever beside one that ends",
         {"<Select:2:out:10001:stay:10002:::::::>", "//10001", "<END>", "//10002", "//10003",
          "A page.", "<SelectEX:2:round:10003:about:10003:::::::>"},
         {"out: end top.txt:3", "stay: loop top.txt:7"},
         false},
        {"two choices that lead to each other",
         {"//10001", "// a", "<Select:1:to b:10002:::::::::>", "//10002", "// b",
          "<Select:1:to a:10001:::::::::>"},
         {": loop top.txt:3"},
         false},
        {"a choice that comes back but has a way out",
         {"//10001", "// again?", "<Select:2:again:10001:stop:10002:::::::>", "//10002", "<END>"},
         {"stop: end top.txt:5"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RouteMap map = ExploreFiles({{"top.txt", Script(c.top)}});
        EXPECT_EQ(Summaries(map), c.routes);
        EXPECT_EQ(map.AllEndWell(), c.endsWell);
        EXPECT_EQ(map.unexplored, 0);
    }
}

TEST(RouteExplorer, TheTimeLimitLeavesTheRestUnexploredAndProgressIsTold) {
    // A clock that moves a second each time it is read.
    int64_t now = 0;
    ExploreOptions options;
    options.realClockMs = [&] { return now += 1000; };
    options.maxRealMs = 40'000;
    std::vector<ExploreProgress> told;
    options.onProgress = [&](const ExploreProgress& p) { told.push_back(p); };
    const RouteMap map =
        ExploreFiles({{"top.txt", bench::ChoiceChainScript(3, true, false)}}, options);
    // Every path of the three choices would be 8 routes.
    EXPECT_LT(map.routes.size(), 8u);
    EXPECT_GT(map.unexplored, 0);
    EXPECT_EQ(map.cutReason, "40 s of real time (--time-limit)");
    EXPECT_FALSE(map.AllEndWell());
    // What time cut short is left unexplored, never an ending of the game.
    for (const Route& r : map.routes) EXPECT_EQ(map.EndingOf(r).ending, Ending::End);

    ASSERT_FALSE(told.empty());
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_GE(told[i].routes, told[i - 1].routes);
        EXPECT_GT(told[i].elapsedMs, told[i - 1].elapsedMs);
    }
    for (const ExploreProgress& p : told) EXPECT_LE(p.openChoicePoints, p.choicePoints);
    EXPECT_EQ(told.back().routes, static_cast<int64_t>(map.routes.size()));

    // Without the limit the same clock lets every route be played.
    options.maxRealMs = 0;
    const RouteMap all =
        ExploreFiles({{"top.txt", bench::ChoiceChainScript(3, true, false)}}, options);
    EXPECT_EQ(all.routes.size(), 8u);
    EXPECT_TRUE(all.AllEndWell());
}

TEST(RouteExplorer, MarksARouteThatPassedAJumpToAMissingLabel) {
    const RouteMap map = ExploreFiles({{"top.txt", Script({
                                                       "<Select:3:a:10001:b:10002:c:10003:::::>",
                                                       "//10001",
                                                       "<Jump to:10009:>",  // 3: no such label
                                                       "<Jump to:10009:>",  // 4: the same again
                                                       "<END>",
                                                       "//10002",
                                                       "<JumpByFlag:1:0:10008:10004:>",  // 7
                                                       "//10004",
                                                       "<END>",
                                                       "//10003",
                                                       "<JumpByFlag:1:1:10008:10004:>",  // 11
                                                       "<END>",
                                                   })}});
    ASSERT_EQ(map.routes.size(), 3u);
    EXPECT_EQ(map.routes[0].missedLabels,
              (std::vector<MissedLabel>{{{"top.txt", 3}, "10009"}, {{"top.txt", 4}, "10009"}}));
    // Flag 1 is 0: b asks for the missing 10008, c for 10004, which is there.
    EXPECT_EQ(map.routes[1].missedLabels, (std::vector<MissedLabel>{{{"top.txt", 7}, "10008"}}));
    EXPECT_TRUE(map.routes[2].missedLabels.empty());
    EXPECT_EQ(Summaries(map), (std::vector<std::string>{"a: end top.txt:5", "b: end top.txt:9",
                                                        "c: end top.txt:9"}));
}

TEST(RouteExplorer, VisitsWithOtherSavesAreOtherStates) {
    // Both entries reach the second choice with the same flags, but only
    // "a" has saved flag 1 = 1 on the way, which the load after it reads.
    const RouteMap map =
        ExploreFiles({{"top.txt", Script({
                                      "<Select:2:a:10001:b:10002:::::::>", "//10001",
                                      "<SetFlag:1:1:>", "<Save:slot:>", "<SetFlag:1:0:>", "//10002",
                                      "<Select:2:x:10003:y:10003:::::::>", "//10003",
                                      "<Load:slot:>", "<JumpByFlag:1:1:10004:10005:>", "//10004",
                                      "<END>",  // 12
                                      "//10005",
                                      "<END>",  // 14
                                  })}});
    EXPECT_EQ(Summaries(map), (std::vector<std::string>{
                                  "a > x: end top.txt:12",
                                  "a > y: end top.txt:12",
                                  "b > x: end top.txt:14",
                                  "b > y: end top.txt:14",
                              }));
    EXPECT_TRUE(map.merges.empty());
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
