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

// "; passed a jump to missing label 10008 at top.txt:4, ...", or nothing.
std::string MissedText(const std::vector<MissedLabel>& missed) {
    std::string out;
    for (size_t i = 0; i < missed.size(); ++i)
        out += (i ? ", " : "; passed a jump to missing label ") + missed[i].label + " at " +
               PlaceText(missed[i].place);
    return out;
}

// The key "missedLabels" with its array, after a comma; nothing when empty.
std::string JsonMissed(const std::vector<MissedLabel>& missed) {
    if (missed.empty()) return "";
    std::string out = ", \"missedLabels\": [";
    for (size_t i = 0; i < missed.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"label\": " + JsonQuote(missed[i].label) + ", " +
               JsonPlace(missed[i].place) + "}";
    return out + "]";
}

}  // namespace

std::string LineRanges(const std::vector<UncoveredLine>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1].line == lines[j].line + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(lines[i].line);
        if (j > i) out += "-" + std::to_string(lines[j].line);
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
        out += MissedText(r.missedLabels) + "\n";
    }
    for (const Merge& m : map.merges) {
        const ChoicePoint& c = map.choicePoints[m.into];
        out += "merged: " + QuotedChoices(m.choices) + " reaches " + PlaceText(c.place) +
               " in a state already explored" + MissedText(m.missedLabels) + "\n";
    }
    // As compilers print their findings, so that an editor goes to each.
    if (map.uncovered.empty()) {
        out += "uncovered: none\n";
    } else {
        for (const auto& [file, lines] : map.uncovered)
            for (const UncoveredLine& l : lines)
                out += "uncovered: " + file + ":" + std::to_string(l.line) + ": " + l.text + "\n";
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
    size_t missing = 0;
    for (const Route& r : map.routes) missing += r.missedLabels.empty() ? 0 : 1;
    for (const Merge& m : map.merges) missing += m.missedLabels.empty() ? 0 : 1;
    if (missing > 0)
        out += std::to_string(missing) + (missing == 1 ? " route" : " routes") +
               " passed a jump to a missing label, which the player ignores\n";
    if (map.unexplored > 0)
        out += "exploration stopped: " + map.cutReason + "; " + std::to_string(map.unexplored) +
               " entr" + (map.unexplored == 1 ? "y" : "ies") + " not explored\n";
    return out;
}

std::string ProgressText(const ExploreProgress& progress) {
    const int64_t seconds = progress.elapsedMs / 1000;
    const std::string ss = std::to_string(seconds % 60);
    return std::to_string(progress.routes) + (progress.routes == 1 ? " route" : " routes") + ", " +
           std::to_string(progress.openChoicePoints) + " of " +
           std::to_string(progress.choicePoints) + " choice points open, " +
           std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss + " elapsed";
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
               ", \"ending\": \"" + NodeId({NodeRef::Kind::Ending, r.ending}) + "\"" +
               JsonMissed(r.missedLabels) + "}";
    });

    j += "  \"uncovered\": {";
    bool first = true;
    for (const auto& [file, lines] : map.uncovered) {
        j += first ? "\n    " : ",\n    ";
        first = false;
        j += JsonQuote(file) + ": [";
        for (size_t i = 0; i < lines.size(); ++i)
            j += std::string(i ? ", " : "") + "{\"line\": " + std::to_string(lines[i].line) +
                 ", \"text\": " + JsonQuote(lines[i].text) + "}";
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
               NodeId({NodeRef::Kind::Choice, m.into}) + "\"" + JsonMissed(m.missedLabels) + "}";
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
