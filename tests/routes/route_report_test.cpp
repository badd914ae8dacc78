// The reports' text: what other tools read (routes.json, routes.dot) and
// what an author opens (index.html) must survive any text a script holds.
#include "tools/routes/route_report.h"

#include <gtest/gtest.h>

namespace kobri::routes {
namespace {

// One choice point with two entries: one ends, one runs into an error.
RouteMap SmallMap() {
    RouteMap map;
    map.choicePoints.push_back({{"top.txt", 3}, ChoiceKind::Menu, {"say \"hi\"", "<b>&\\"}});
    map.endings.push_back({Ending::End, {"top.txt", 9}, ""});
    map.endings.push_back({Ending::Error, {"sub.txt", 2}, "line one\ttab"});
    map.edges = {{{NodeRef::Kind::Start, 0}, -1, {NodeRef::Kind::Choice, 0}},
                 {{NodeRef::Kind::Choice, 0}, 0, {NodeRef::Kind::Ending, 0}},
                 {{NodeRef::Kind::Choice, 0}, 1, {NodeRef::Kind::Ending, 1}}};
    map.routes = {{{"say \"hi\""}, 0}, {{"<b>&\\"}, 1}};
    map.uncovered = {{"top.txt", {4, 5, 6, 8}}};
    return map;
}

TEST(RouteReport, JsonHoldsRoutesAndCoverageInTheDocumentedShape) {
    const std::string json = RoutesJson(SmallMap());
    EXPECT_NE(json.find(R"({"choices": ["say \"hi\""], "end": "end", "file": "top.txt", "line": 9, "message": "")"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"choices": ["<b>&\\"], "end": "error", "file": "sub.txt", "line": 2, "message": "line one\ttab")"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"uncovered\": {\n    \"top.txt\": [4, 5, 6, 8]\n  }"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"from": "c1", "to": "e2", "entry": "<b>&\\"})"), std::string::npos);
    EXPECT_NE(json.find("\"complete\": true"), std::string::npos);
}

TEST(RouteReport, DotAndHtmlEscapeScriptText) {
    const RouteMap map = SmallMap();
    const std::string dot = RoutesDot(map);
    EXPECT_NE(dot.find(R"(c1 -> e1 [label="say \"hi\""];)"), std::string::npos) << dot;
    EXPECT_NE(dot.find(R"(c1 -> e2 [label="<b>&\\"];)"), std::string::npos) << dot;
    EXPECT_NE(dot.find(R"(start -> c1;)"), std::string::npos);

    HtmlGraph graph;
    graph.svg = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg width=\"10pt\"></svg>\n";
    const std::string html = RoutesHtml(map, "a<game>", graph);
    EXPECT_EQ(html.find("<?xml"), std::string::npos);
    EXPECT_EQ(html.find("<!DOCTYPE svg"), std::string::npos);
    EXPECT_NE(html.find("<svg width=\"10pt\"></svg>"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;&amp;\\"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("Routes of a&lt;game&gt;"), std::string::npos);
    EXPECT_NE(html.find("<td>4-6, 8</td>"), std::string::npos);

    HtmlGraph none;
    none.missingReason = "Graphviz's dot was not found";
    const std::string bare = RoutesHtml(map, "g", none);
    EXPECT_EQ(bare.find("<svg"), std::string::npos);
    EXPECT_NE(bare.find("Graphviz's dot was not found"), std::string::npos) << bare;
}

TEST(RouteReport, TextListsRoutesMergesAndRanges) {
    RouteMap map = SmallMap();
    map.merges.push_back({{"x"}, 0});
    map.unexplored = 3;
    map.cutReason = "2 routes played (--max-routes)";
    EXPECT_EQ(RoutesText(map),
              "route 1: \"say \"hi\"\": end at top.txt:9\n"
              "route 2: \"<b>&\\\": error at sub.txt:2: line one\ttab\n"
              "merged: \"x\" reaches top.txt:3 in a state already explored\n"
              "uncovered: top.txt: 4-6, 8\n"
              "2 routes (1 end, 1 error), 1 choice point, 1 merged\n"
              "exploration stopped: 2 routes played (--max-routes); 3 entries not explored\n");
    EXPECT_FALSE(map.AllEndWell());

    const std::pair<std::vector<int>, const char*> ranges[] = {
        {{}, ""}, {{7}, "7"}, {{1, 2}, "1-2"}, {{1, 3, 4, 5, 9}, "1, 3-5, 9"}};
    for (const auto& [lines, text] : ranges) EXPECT_EQ(LineRanges(lines), text);
}

}  // namespace
}  // namespace kobri::routes
