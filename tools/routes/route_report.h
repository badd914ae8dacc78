#pragma once
// The route explorer's reports: a summary for the terminal, routes.json for
// other tools, routes.dot for Graphviz, and index.html, one page an author
// opens in a browser.

#include <optional>
#include <string>
#include <vector>

#include "tools/routes/route_map.h"

namespace kobri::routes {

// One line per route ("route 2: "A" > "B": error at top.txt:12: ..."), the
// merged routes, each uncovered line with its text, and a count of the
// endings.
std::string RoutesText(const RouteMap& map);
// Its last lines: how many routes ended how, choice points, merges; how
// many passed a jump to a missing label; whether the exploration was cut
// short.
std::string RoutesSummary(const RouteMap& map);

// "12 routes, 3 of 40 choice points open, 1:05 elapsed".
std::string ProgressText(const ExploreProgress& progress);

// {"routes": [{"choices": [...], "end": ..., "file": ..., "line": ...,
// "message": ..., "ending": ...}], "uncovered": {"top.txt": [{"line": 3,
// "text": ...}]}, ...}: the routes and coverage, then the graph's choice
// points, endings, merges and edges. A route or merge that passed a jump to
// a missing label has "missedLabels": [{"label": ..., "file": ...,
// "line": ...}].
std::string RoutesJson(const RouteMap& map);

// The route graph: the start, choice points and endings as nodes, the
// entries as edges.
std::string RoutesDot(const RouteMap& map);

// Lines as ranges: 3, 4, 5, 9 gives "3-5, 9".
std::string LineRanges(const std::vector<UncoveredLine>& lines);

// A self-contained page: the graph (the SVG Graphviz drew from RoutesDot,
// or a note saying why there is none) and the tables of routes, choice
// points and uncovered lines.
struct HtmlGraph {
    std::optional<std::string> svg;  // as dot wrote it, prolog and all
    std::string missingReason;       // when there is no SVG
};
std::string RoutesHtml(const RouteMap& map, const std::string& gameName, const HtmlGraph& graph);

}  // namespace kobri::routes
