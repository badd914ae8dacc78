// The terminal summary and routes.json.
#include "tools/json/json_text.h"
#include "tools/routes/route_report.h"

namespace kobri::routes {

namespace {

std::string QuotedChoices(const std::vector<std::string>& choices) {
    if (choices.empty()) return "(no choice)";
    std::string out;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) out += " > ";
        out += "\"" + choices[i] + "\"";
    }
    return out;
}

std::string PlaceText(const Place& place) {
    if (place.file.empty()) return "the start";
    return place.file + ":" + std::to_string(place.line);
}

std::string JsonChoices(const std::vector<std::string>& choices) {
    std::string out = "[";
    for (size_t i = 0; i < choices.size(); ++i) out += (i ? ", " : "") + JsonQuote(choices[i]);
    return out + "]";
}

std::string JsonPlace(const Place& place) {
    return "\"file\": " + JsonQuote(place.file) + ", \"line\": " + std::to_string(place.line);
}

}  // namespace

std::string LineRanges(const std::vector<int>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(lines[i]);
        if (j > i) out += "-" + std::to_string(lines[j]);
        i = j + 1;
    }
    return out;
}

std::string RoutesText(const RouteMap& map) {
    std::string out;
    for (size_t i = 0; i < map.routes.size(); ++i) {
        const Route& r = map.routes[i];
        const EndingNode& e = map.EndingOf(r);
        out += "route " + std::to_string(i + 1) + ": " + QuotedChoices(r.choices) + ": " +
               EndingName(e.ending) + " at " + PlaceText(e.place);
        if (!e.message.empty()) out += ": " + e.message;
        out += "\n";
    }
    for (const Merge& m : map.merges) {
        const ChoicePoint& c = map.choicePoints[m.into];
        out += "merged: " + QuotedChoices(m.choices) + " reaches " + PlaceText(c.place) +
               " in a state already explored\n";
    }
    if (map.uncovered.empty()) {
        out += "uncovered: none\n";
    } else {
        for (const auto& [file, lines] : map.uncovered)
            out += "uncovered: " + file + ": " + LineRanges(lines) + "\n";
    }
    return out + RoutesSummary(map);
}

std::string RoutesSummary(const RouteMap& map) {
    std::map<Ending, int> counts;
    for (const Route& r : map.routes) ++counts[map.EndingOf(r).ending];
    std::string out =
        std::to_string(map.routes.size()) + (map.routes.size() == 1 ? " route" : " routes");
    std::string parts;
    for (const auto& [ending, n] : counts)
        parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + EndingName(ending);
    if (!parts.empty()) out += " (" + parts + ")";
    out += ", " + std::to_string(map.choicePoints.size()) + " choice point" +
           (map.choicePoints.size() == 1 ? "" : "s") + ", " + std::to_string(map.merges.size()) +
           " merged\n";
    if (map.unexplored > 0)
        out += "exploration stopped: " + map.cutReason + "; " + std::to_string(map.unexplored) +
               " entr" + (map.unexplored == 1 ? "y" : "ies") + " not explored\n";
    return out;
}

namespace {

// One key of the report's object: an array with an object a line, or "[]".
template <class T, class ItemText>
std::string JsonArrayMember(const char* key, const std::vector<T>& items, ItemText itemText) {
    std::string j = std::string("  \"") + key + "\": [";
    for (size_t i = 0; i < items.size(); ++i)
        j += (i ? ",\n    " : "\n    ") + itemText(items[i], i);
    return j + (items.empty() ? "],\n" : "\n  ],\n");
}

}  // namespace

std::string RoutesJson(const RouteMap& map) {
    std::string j = "{\n";
    j += JsonArrayMember("routes", map.routes, [&](const Route& r, size_t) {
        const EndingNode& e = map.EndingOf(r);
        return "{\"choices\": " + JsonChoices(r.choices) + ", \"end\": \"" + EndingName(e.ending) +
               "\", " + JsonPlace(e.place) + ", \"message\": " + JsonQuote(e.message) +
               ", \"ending\": \"" + NodeId({NodeRef::Kind::Ending, r.ending}) + "\"}";
    });

    j += "  \"uncovered\": {";
    bool first = true;
    for (const auto& [file, lines] : map.uncovered) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        j += JsonQuote(file) + ": [";
        for (size_t i = 0; i < lines.size(); ++i) j += (i ? ", " : "") + std::to_string(lines[i]);
        j += "]";
    }
    j += map.uncovered.empty() ? "},\n" : "\n  },\n";

    j += JsonArrayMember("choicePoints", map.choicePoints, [](const ChoicePoint& c, size_t i) {
        return "{\"id\": \"" + NodeId({NodeRef::Kind::Choice, static_cast<int>(i)}) + "\", " +
               JsonPlace(c.place) + ", \"kind\": \"" + ChoiceKindName(c.kind) +
               "\", \"entries\": " + JsonChoices(c.entries) + "}";
    });
    j += JsonArrayMember("endings", map.endings, [](const EndingNode& e, size_t i) {
        return "{\"id\": \"" + NodeId({NodeRef::Kind::Ending, static_cast<int>(i)}) +
               "\", \"end\": \"" + EndingName(e.ending) + "\", " + JsonPlace(e.place) +
               ", \"message\": " + JsonQuote(e.message) + "}";
    });
    j += JsonArrayMember("merged", map.merges, [](const Merge& m, size_t) {
        return "{\"choices\": " + JsonChoices(m.choices) + ", \"into\": \"" +
               NodeId({NodeRef::Kind::Choice, m.into}) + "\"}";
    });
    j += JsonArrayMember("edges", map.edges, [&](const Edge& e, size_t) {
        std::string item =
            "{\"from\": \"" + NodeId(e.from) + "\", \"to\": \"" + NodeId(e.to) + "\"";
        if (e.entry >= 0)
            item += ", \"entry\": " + JsonQuote(map.choicePoints[e.from.index].entries[e.entry]);
        return item + "}";
    });
    j += "  \"complete\": " + std::string(map.unexplored == 0 ? "true" : "false") + "\n}\n";
    return j;
}

}  // namespace kobri::routes
