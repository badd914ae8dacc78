// index.html: one page with the route graph and the tables, nothing to
// fetch from elsewhere, so that it opens from any folder.
#include "tools/routes/route_report.h"

namespace kobri::routes {

namespace {

// Escapes the four characters that matter in element text and double-quoted attributes, and passes
// every other byte through unchanged, UTF-8 included. For example, a<b & "c" becomes a&lt;b &amp;
// &quot;c&quot;.
std::string Html(const std::string& text) {
    std::string out;
    // This is only a lower bound, since each escaped character grows the output by several bytes.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// A place with no file gives an empty cell, where the terminal text says "the start" instead.
std::string PlaceHtml(const Place& place) {
    if (place.file.empty()) return "";
    return Html(place.file) + ":" + std::to_string(place.line);
}

std::string ChoicesHtml(const std::vector<std::string>& choices) {
    if (choices.empty()) return "<span class=\"none\">no choice</span>";
    std::string out;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += " <span class=\"sep\">›</span> ";
        out += "<span class=\"choice\">" + Html(choices[i]) + "</span>";
    }
    return out;
}

// The jumps to missing labels a route passed, each on a line of its own.
std::string MissedHtml(const std::vector<MissedLabel>& missed) {
    std::string out;
    // Each label gets its own div, so the labels stack under the message in the same cell and take
    // the .missed colour.
    for (const MissedLabel& m : missed)
        out += "<div class=\"missed\">passed a jump to missing label " + Html(m.label) + " at " +
               PlaceHtml(m.place) + "</div>";
    return out;
}

// Each entry gets its own span, in the order offered, so its position is the entry index an edge
// refers to.
std::string EntriesHtml(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) out += "<span class=\"choice\">" + Html(e) + "</span> ";
    return out;
}

// The <svg> element alone: dot writes an XML prolog and a doctype first,
// which do not belong inside an HTML page.
std::string SvgElement(const std::string& svg) {
    // If there is no "<svg" the result is empty, and RoutesHtml then writes the note instead of a
    // graph.
    const size_t start = svg.find("<svg");
    return start == std::string::npos ? std::string() : svg.substr(start);
}

// The td.end … td.loop selectors match EndingName's strings, because each Ending cell's class is
// its ending name. Renaming an ending there loses its colour here: good endings are green and the
// rest red.
constexpr const char* kStyle = R"(
body { font-family: "IPAPGothic", "IPAGothic", sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.15em; margin-top: 1.6em; border-bottom: 1px solid #ccc; }
.summary { color: #444; }
.graph { overflow: auto; max-height: 75vh; border: 1px solid #ddd; padding: 0.5em; }
.graph svg { max-width: none; }
.note { background: #fff6d8; padding: 0.5em; border: 1px solid #e8d890; }
table { border-collapse: collapse; margin-top: 0.5em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #f0f0f0; }
td.end, td.closed { background: #d4f0d4; }
td.error, td.waiting, td.limit, td.loop { background: #f6d0d0; }
.missed { color: #a04000; }
td.line { text-align: right; color: #666; }
td.text { font-family: monospace; white-space: pre-wrap; }
h3 { font-size: 1em; margin-bottom: 0.2em; }
.choice { background: #eef3fb; padding: 0 0.25em; border-radius: 3px; }
.sep, .none { color: #888; }
)";

}  // namespace

// The page is built as one string in a fixed order: head and style, summary, graph or note,
// routes, merges (only when there are any), choice points, then uncovered lines.
std::string RoutesHtml(const RouteMap& map, const std::string& gameName, const HtmlGraph& graph) {
    std::string h = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n";
    h += "<title>Routes of " + Html(gameName) + "</title>\n<style>" + kStyle + "</style>\n";
    h += "</head>\n<body>\n<h1>Routes of " + Html(gameName) + "</h1>\n";

    // The summary's lines stay lines.
    std::string summary = Html(RoutesSummary(map));
    // RoutesSummary ends every line with a newline. Dropping the last one keeps a trailing <br>
    // off, so "3 routes…\nexploration stopped…\n" renders as two lines with one <br>.
    if (!summary.empty() && summary.back() == '\n') summary.pop_back();
    std::string lines;
    for (const char c : summary) lines += c == '\n' ? std::string("<br>\n") : std::string(1, c);
    h += "<p class=\"summary\">" + lines + "</p>\n";

    h += "<h2>Route graph</h2>\n";
    // An SVG string with no <svg element also comes out empty here, so the note is written then
    // too.
    const std::string svg = graph.svg ? SvgElement(*graph.svg) : std::string();
    if (!svg.empty())
        h += "<div class=\"graph\">\n" + svg + "</div>\n";
    else
        h += "<p class=\"note\">The graph is not drawn here: " + Html(graph.missingReason) +
             ". routes.dot beside this page holds it.</p>\n";

    h += "<h2>Routes</h2>\n<table>\n<tr><th>#</th><th>Choices</th><th>Ending</th><th>Where</th>"
         "<th>Message</th></tr>\n";
    // Rows count from 1, matching the "route N" numbers of the terminal text.
    for (size_t i = 0; i < map.routes.size(); ++i) {
        const Route& r = map.routes[i];
        const EndingNode& e = map.EndingOf(r);
        // The ending name is written twice, once as the cell's class that picks its colour and
        // once as its text. Missed labels follow the message inside the same cell.
        h += "<tr><td>" + std::to_string(i + 1) + "</td><td>" + ChoicesHtml(r.choices) +
             "</td><td class=\"" + EndingName(e.ending) + "\">" + EndingName(e.ending) +
             "</td><td>" + PlaceHtml(e.place) + "</td><td>" + Html(e.message) +
             MissedHtml(r.missedLabels) + "</td></tr>\n";
    }
    h += "</table>\n";

    if (!map.merges.empty()) {
        h += "<h2>Routes that join another</h2>\n<p>These reach a choice point in a state "
             "already explored; what follows is what follows there.</p>\n<table>\n"
             "<tr><th>Choices</th><th>Joins</th></tr>\n";
        // The Joins column shows the target as its node id, c followed by into+1, the same id the
        // choice-point table below lists.
        for (const Merge& m : map.merges)
            h += "<tr><td>" + ChoicesHtml(m.choices) + MissedHtml(m.missedLabels) + "</td><td>" +
                 NodeId({NodeRef::Kind::Choice, m.into}) + " at " +
                 PlaceHtml(map.choicePoints[m.into].place) + "</td></tr>\n";
        h += "</table>\n";
    }

    h += "<h2>Choice points</h2>\n<table>\n<tr><th>Node</th><th>Where</th><th>Kind</th>"
         "<th>Entries</th></tr>\n";
    for (size_t i = 0; i < map.choicePoints.size(); ++i) {
        const ChoicePoint& c = map.choicePoints[i];
        // The Node column uses the same NodeId numbering as the Joins column above, so a reader
        // can match the rows.
        h += "<tr><td>" + NodeId({NodeRef::Kind::Choice, static_cast<int>(i)}) + "</td><td>" +
             PlaceHtml(c.place) + "</td><td>" + ChoiceKindName(c.kind) + "</td><td>" +
             EntriesHtml(c.entries) + "</td></tr>\n";
    }
    h += "</table>\n";

    h += "<h2>Lines no route executed</h2>\n";
    if (map.uncovered.empty()) {
        h += "<p>Every line of every script ran on some route.</p>\n";
    } else {
        // uncovered is a std::map, so files appear sorted by name.
        for (const auto& [file, lines] : map.uncovered) {
            // The heading sums the lines up as ranges (for example 3, 4, 5 and 9 become "3-5, 9"),
            // and the table below gives each line's text.
            h += "<h3>" + Html(file) + ": " + LineRanges(lines) +
                 "</h3>\n<table>\n"
                 "<tr><th>Line</th><th>Text</th></tr>\n";
            for (const UncoveredLine& l : lines)
                h += "<tr><td class=\"line\">" + std::to_string(l.line) +
                     "</td><td class=\"text\">" + Html(l.text) + "</td></tr>\n";
            h += "</table>\n";
        }
    }
    return h + "</body>\n</html>\n";
}

}  // namespace kobri::routes
