// routes.dot: the route graph for Graphviz.
#include "tools/routes/route_report.h"

namespace kobri::routes {

namespace {

// At most max characters (code points) of a UTF-8 text, an ellipsis marking
// a cut, so that one long entry does not stretch the whole drawing.
std::string Shortened(const std::string& utf8, size_t max) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (++count > max) return utf8.substr(0, i) + "…";
    }
    return utf8;
}

// A DOT string literal. Backslashes are escapes in DOT labels, so a
// backslash in a script's text is doubled; line breaks become \n.
std::string DotQuote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out.push_back(c);
    }
    return out + "\"";
}

std::string PlaceLabel(const Place& place) {
    return place.file.empty() ? "before any line" : place.file + ":" + std::to_string(place.line);
}

}  // namespace

std::string RoutesDot(const RouteMap& map) {
    std::string d =
        "digraph routes {\n"
        "  rankdir=TB;\n"
        "  nodesep=0.8;\n"
        "  node [fontname=\"IPAGothic\", fontsize=11, shape=box, style=\"rounded,filled\"];\n"
        "  edge [fontname=\"IPAGothic\", fontsize=10];\n"
        "  start [label=\"start\", shape=circle, fillcolor=\"#e0e0e0\"];\n";
    for (size_t i = 0; i < map.choicePoints.size(); ++i) {
        const ChoicePoint& c = map.choicePoints[i];
        d += "  " + NodeId({NodeRef::Kind::Choice, static_cast<int>(i)}) + " [label=" +
             DotQuote(PlaceLabel(c.place) + "\n" + ChoiceKindName(c.kind)) +
             ", fillcolor=\"#dce8f7\"];\n";
    }
    for (size_t i = 0; i < map.endings.size(); ++i) {
        const EndingNode& e = map.endings[i];
        std::string label = std::string(EndingName(e.ending)) + "\n" + PlaceLabel(e.place);
        if (!e.message.empty()) label += "\n" + Shortened(e.message, 40);
        d += "  " + NodeId({NodeRef::Kind::Ending, static_cast<int>(i)}) +
             " [label=" + DotQuote(label) + ", shape=box, style=filled, fillcolor=\"" +
             (EndsWell(e.ending) ? "#d4f0d4" : "#f6d0d0") + "\"];\n";
    }
    for (const Edge& e : map.edges) {
        d += "  " + NodeId(e.from) + " -> " + NodeId(e.to);
        if (e.entry >= 0)
            d += " [label=" +
                 DotQuote(Shortened(map.choicePoints[e.from.index].entries[e.entry], 30)) + "]";
        else if (e.from.kind == NodeRef::Kind::Choice)
            d += " [style=dashed]";  // no entry leads there: the choice goes round for ever
        d += ";\n";
    }
    return d + "}\n";
}

}  // namespace kobri::routes
