// The reports' text: what other tools read (routes.json, routes.dot) and
// what an author opens (index.html) must survive any text a script holds.
#include "tools/routes/route_report.h"

#include <gtest/gtest.h>

namespace kobri::routes {
namespace {

// One choice point with two entries: one ends, one runs into an error.
RouteMap SmallMap() {
    // Choice points and endings are referred to by their index in these vectors; the reports
    // number them from 1, so choicePoints[0] is c1 and endings[1] is e2.
    RouteMap map;
    // The two entries hold a double quote, angle brackets, an ampersand and one backslash, which
    // JSON, dot and HTML each must escape in their own way.
    map.choicePoints.push_back({{"top.txt", 3}, ChoiceKind::Menu, {"say \"hi\"", "<b>&\\"}});
    map.endings.push_back({Ending::End, {"top.txt", 9}, ""});
    // The message holds a real tab: JSON writes it as \t, while the text report keeps it raw.
    map.endings.push_back({Ending::Error, {"sub.txt", 2}, "line one\ttab"});
    // Each edge is from, entry index, to; -1 marks an edge no entry takes, so the start edge gets
    // no label in dot and no entry in JSON.
    map.edges = {{{NodeRef::Kind::Start, 0}, -1, {NodeRef::Kind::Choice, 0}},
                 {{NodeRef::Kind::Choice, 0}, 0, {NodeRef::Kind::Ending, 0}},
                 {{NodeRef::Kind::Choice, 0}, 1, {NodeRef::Kind::Ending, 1}}};
    // Each route is the entries chosen, the index of its ending, and the labels it jumped to but
    // never found; here that is label 10008 at sub.txt:1.
    map.routes = {{{"say \"hi\""}, 0, {}}, {{"<b>&\\"}, 1, {{{"sub.txt", 1}, "10008"}}}};
    map.uncovered = {{"top.txt", {{4, "<Image Load:a&b.bmp:>"}, {5, "b"}, {6, "c"}, {8, "d"}}}};
    return map;
}

TEST(RouteReport, JsonHoldsRoutesAndCoverageInTheDocumentedShape) {
    const std::string json = RoutesJson(SmallMap());
    // The route object keeps this key order, and the empty message is still written.
    EXPECT_NE(json.find(R"({"choices": ["say \"hi\""], "end": "end", "file": "top.txt", "line": 9, "message": "")"),
              std::string::npos)
        << json;
    EXPECT_NE(
        json.find(
            R"({"choices": ["<b>&\\"], "end": "error", "file": "sub.txt", "line": 2, "message": "line one\ttab", "ending": "e2", "missedLabels": [{"label": "10008", "file": "sub.txt", "line": 1}]})"),
        std::string::npos)
        << json;
    // With no missed labels the missedLabels key is left out, not written empty, so the object
    // closes right after its ending.
    EXPECT_NE(json.find(R"("ending": "e1"})"), std::string::npos) << json;  // none missed
    // Files sit indented four spaces and the closing brace two; the script text keeps & and angle
    // brackets, since JSON needs only quotes and backslashes escaped.
    EXPECT_NE(
        json.find("\"uncovered\": {\n    \"top.txt\": [{\"line\": 4, \"text\": \"<Image "
                  "Load:a&b.bmp:>\"}, {\"line\": 5, \"text\": \"b\"}, {\"line\": 6, \"text\": "
                  "\"c\"}, {\"line\": 8, \"text\": \"d\"}]\n  }"),
        std::string::npos)
        << json;
    // The edge's entry index 1 is written as the text of that entry.
    EXPECT_NE(json.find(R"({"from": "c1", "to": "e2", "entry": "<b>&\\"})"), std::string::npos);
    EXPECT_NE(json.find("\"complete\": true"), std::string::npos);
}

TEST(RouteReport, DotAndHtmlEscapeScriptText) {
    const RouteMap map = SmallMap();
    const std::string dot = RoutesDot(map);
    // Inside a dot label only the quote and the backslash are escaped; angle brackets and the
    // ampersand pass as they are.
    EXPECT_NE(dot.find(R"(c1 -> e1 [label="say \"hi\""];)"), std::string::npos) << dot;
    EXPECT_NE(dot.find(R"(c1 -> e2 [label="<b>&\\"];)"), std::string::npos) << dot;
    EXPECT_NE(dot.find(R"(start -> c1;)"), std::string::npos);

    HtmlGraph graph;
    // The XML declaration and doctype in front of the svg must be dropped when it is put in the
    // page, while the svg element itself is kept.
    graph.svg = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg width=\"10pt\"></svg>\n";
    // The game name goes into the page title and is HTML-escaped like script text.
    const std::string html = RoutesHtml(map, "a<game>", graph);
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    EXPECT_EQ(html.find("<!DOCTYPE svg"), std::string::npos);
    EXPECT_NE(html.find("<svg width=\"10pt\"></svg>"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;&amp;\\"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("Routes of a&lt;game&gt;"), std::string::npos);
    EXPECT_NE(html.find("<h3>top.txt: 4-6, 8</h3>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"line\">4</td><td class=\"text\">&lt;Image "
                        "Load:a&amp;b.bmp:&gt;</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("passed a jump to missing label 10008 at sub.txt:1"), std::string::npos);
    // Counts are separated by "<br>\n", and one route takes the singular.
    EXPECT_NE(html.find("0 merged<br>\n1 route passed a jump to a missing label"),
              std::string::npos);

    HtmlGraph none;
    // With no svg, the page shows missingReason where the graph would be.
    none.missingReason = "Graphviz's dot was not found";
    const std::string bare = RoutesHtml(map, "g", none);
    EXPECT_EQ(bare.find("<svg"), std::string::npos);
    EXPECT_NE(bare.find("Graphviz's dot was not found"), std::string::npos) << bare;
}

TEST(RouteReport, TextListsRoutesMergesAndRanges) {
    RouteMap map = SmallMap();
    // The merge's 0 comes out as top.txt:3, the place of choice point 0.
    map.merges.push_back({{"x"}, 0, {}});
    map.unexplored = 3;
    map.cutReason = "2 routes played (--max-routes)";
    // The text report writes script text raw, with unescaped quotes, a real tab and no HTML
    // escaping; a count of one takes the singular.
    EXPECT_EQ(RoutesText(map),
              "route 1: \"say \"hi\"\": end at top.txt:9\n"
              "route 2: \"<b>&\\\": error at sub.txt:2: line one\ttab; passed a jump to missing "
              "label 10008 at sub.txt:1\n"
              "merged: \"x\" reaches top.txt:3 in a state already explored\n"
              "uncovered: top.txt:4: <Image Load:a&b.bmp:>\n"
              "uncovered: top.txt:5: b\n"
              "uncovered: top.txt:6: c\n"
              "uncovered: top.txt:8: d\n"
              "2 routes (1 end, 1 error), 1 choice point, 1 merged\n"
              "1 route passed a jump to a missing label, which the player ignores\n"
              "exploration stopped: 2 routes played (--max-routes); 3 entries not explored\n");
    // Route 2 ends in an error, so not every route ends well.
    EXPECT_FALSE(map.AllEndWell());

    // Two neighbouring numbers already make a range ("1-2", not "1, 2"), and no numbers give an
    // empty text.
    const std::pair<std::vector<int>, const char*> ranges[] = {
        {{}, ""}, {{7}, "7"}, {{1, 2}, "1-2"}, {{1, 3, 4, 5, 9}, "1, 3-5, 9"}};
    for (const auto& [numbers, text] : ranges) {
        std::vector<UncoveredLine> lines;
        for (const int n : numbers) lines.push_back({n, "x"});
        EXPECT_EQ(LineRanges(lines), text);
    }
}

// A choice that can never lead to an ending has an ending of its own kind,
// reached by no entry; a text-entry choice is called what it is.
TEST(RouteReport, LoopsAndTextEntriesAreNamedInEveryReport) {
    RouteMap map;
    map.choicePoints.push_back({{"top.txt", 2}, ChoiceKind::TextEntry, {"Taro"}});
    map.endings.push_back({Ending::Loop, {"top.txt", 2}, "no route from this choice ever ends"});
    // Entry 0 leads back to the same choice; the -1 edge to the loop ending is taken by no entry,
    // so JSON gives it no entry and dot draws it dashed.
    map.edges = {{{NodeRef::Kind::Start, 0}, -1, {NodeRef::Kind::Choice, 0}},
                 {{NodeRef::Kind::Choice, 0}, 0, {NodeRef::Kind::Choice, 0}},
                 {{NodeRef::Kind::Choice, 0}, -1, {NodeRef::Kind::Ending, 0}}};
    // A route with no choices made, ending in the loop ending.
    map.routes = {{{}, 0, {}}};
    map.merges = {{{"Taro"}, 0, {}}};

    const std::string json = RoutesJson(map);
    EXPECT_NE(json.find(R"("kind": "text entry")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"choices": [], "end": "loop", "file": "top.txt", "line": 2)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"from": "c1", "to": "e1"})"), std::string::npos) << json;
    const std::string dot = RoutesDot(map);
    EXPECT_NE(dot.find("c1 -> e1 [style=dashed];"), std::string::npos) << dot;
    // The \\n is a literal backslash-n, which dot turns into a line break in the node label.
    EXPECT_NE(dot.find("top.txt:2\\ntext entry"), std::string::npos) << dot;
    const std::string html = RoutesHtml(map, "g", {});
    EXPECT_NE(html.find("<td class=\"loop\">loop</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>text entry</td>"), std::string::npos) << html;
    EXPECT_EQ(RoutesSummary(map), "1 route (1 loop), 1 choice point, 1 merged\n");
    EXPECT_FALSE(map.AllEndWell());
}

TEST(RouteReport, ProgressSaysRoutesOpenChoicesAndTime) {
    struct Case {
        ExploreProgress progress;
        const char* text;
    };
    // Fields are routes, choice points, open choice points and elapsed milliseconds. Seconds are
    // truncated (5999 ms shows 0:05), and minutes never carry into hours (7200000 ms shows
    // 120:00); "route" is singular at 1 but "choice points" stays plural.
    const Case cases[] = {
        {{0, 0, 0, 0}, "0 routes, 0 of 0 choice points open, 0:00 elapsed"},
        {{1, 1, 0, 5'999}, "1 route, 0 of 1 choice points open, 0:05 elapsed"},
        {{12, 40, 3, 65'000}, "12 routes, 3 of 40 choice points open, 1:05 elapsed"},
        {{7, 2, 2, 7'200'000}, "7 routes, 2 of 2 choice points open, 120:00 elapsed"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressText(c.progress), c.text);
}

}  // namespace
}  // namespace kobri::routes
