// The terminal summary and routes.json.
#include "tools/json/json_text.h"
#include "tools/routes/route_report.h"

namespace kobri::routes {

namespace {

// Entries are quoted and joined with " > ": {"A","B"} gives "A" > "B", and an empty list gives (no
// choice).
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
    // A place without a file means no line had run yet, so it reads "the start".
    if (place.file.empty()) return "the start";
    return place.file + ":" + std::to_string(place.line);
}

// "; passed a jump to missing label 10008 at top.txt:4, ...", or nothing.
std::string MissedText(const std::vector<MissedLabel>& missed) {
    std::string out;
    // Only the first label carries the lead-in, and later ones get ", ". Two labels give "; passed
    // a jump to missing label 10008 at top.txt:4, 10010 at top.txt:9".
    for (size_t i = 0; i < missed.size(); ++i)
        out += (i ? ", " : "; passed a jump to missing label ") + missed[i].label + " at " +
               PlaceText(missed[i].place);
    return out;
}

// The report's file and line of a place, into an item.
void AddPlace(JsonDocument& item, const Place& place) {
    item["file"] = place.file;
    item["line"] = place.line;
}

// The key "missedLabels" with its array; nothing when empty.
void AddMissed(JsonDocument& item, const std::vector<MissedLabel>& missed) {
    // The key is left out rather than written as an empty array, so readers test whether it is
    // present.
    if (missed.empty()) return;
    JsonDocument& labels = item["missedLabels"] = JsonDocument::array();
    for (const MissedLabel& m : missed) {
        JsonDocument& label = labels.emplace_back();
        label["label"] = m.label;
        AddPlace(label, m.place);
    }
}

}  // namespace

// Joins runs of consecutive line numbers and expects the lines in ascending order, since only
// neighbours are compared. Tracing 3, 4, 5, 9: from i=0, j moves to 2 because 4=3+1 and 5=4+1,
// then stops at 9, giving "3-5". Next i=3 and j=3, adding ", 9".
std::string LineRanges(const std::vector<UncoveredLine>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1].line == lines[j].line + 1) ++j;
        if (!out.empty()) out += ", ";
        out += std::to_string(lines[i].line);
        if (j > i) out += "-" + std::to_string(lines[j].line);
        // Resuming after the run's end visits each line exactly once.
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
        // The message is added only when there is one, so a clean route reads like route 1: "A":
        // end at top.txt:40.
        if (!e.message.empty()) out += ": " + e.message;
        out += MissedText(r.missedLabels) + "\n";
    }
    for (const Merge& m : map.merges) {
        // into must be a valid index into choicePoints, since it is used without a check.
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
    // The summary comes last, so the terminal output ends with the counts.
    return out + RoutesSummary(map);
}

std::string RoutesSummary(const RouteMap& map) {
    // The std::map keyed by Ending iterates in enum order (End, Closed, Error, Waiting, Limit,
    // Loop) and holds only endings that occurred. Two ends and one error give "3 routes (2 end, 1
    // error)".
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
    // A route or merge counts once however many labels it missed.
    for (const Route& r : map.routes) missing += r.missedLabels.empty() ? 0 : 1;
    for (const Merge& m : map.merges) missing += m.missedLabels.empty() ? 0 : 1;
    if (missing > 0)
        out += std::to_string(missing) + (missing == 1 ? " route" : " routes") +
               " passed a jump to a missing label, which the player ignores\n";
    // This part appears only when the exploration was cut short, and it picks "entry" or "entries"
    // by the count.
    if (map.unexplored > 0)
        out += "exploration stopped: " + map.cutReason + "; " + std::to_string(map.unexplored) +
               " entr" + (map.unexplored == 1 ? "y" : "ies") + " not explored\n";
    return out;
}

std::string ProgressText(const ExploreProgress& progress) {
    // Elapsed time is truncated to whole seconds, and minutes are not folded into hours: 65,400 ms
    // gives 65 s, shown as "1:05".
    const int64_t seconds = progress.elapsedMs / 1000;
    // Seconds are padded to two digits, so 7 seconds past a minute shows ":07".
    const std::string ss = std::to_string(seconds % 60);
    return std::to_string(progress.routes) + (progress.routes == 1 ? " route" : " routes") + ", " +
           std::to_string(progress.openChoicePoints) + " of " +
           std::to_string(progress.choicePoints) + " choice points open, " +
           std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss + " elapsed";
}

std::string RoutesJson(const RouteMap& map) {
    JsonDocument j;
    JsonDocument& routes = j["routes"] = JsonDocument::array();
    for (const Route& r : map.routes) {
        const EndingNode& e = map.EndingOf(r);
        JsonDocument& item = routes.emplace_back();
        item["choices"] = r.choices;
        item["end"] = EndingName(e.ending);
        AddPlace(item, e.place);
        item["message"] = e.message;
        // The route refers to its ending by node id, the same "id" the endings array below
        // carries.
        item["ending"] = NodeId({NodeRef::Kind::Ending, r.ending});
        AddMissed(item, r.missedLabels);
    }
    JsonDocument& uncovered = j["uncovered"] = JsonDocument::object();
    for (const auto& [file, lines] : map.uncovered) {
        JsonDocument& items = uncovered[file] = JsonDocument::array();
        for (const UncoveredLine& l : lines) items.push_back({{"line", l.line}, {"text", l.text}});
    }
    JsonDocument& choicePoints = j["choicePoints"] = JsonDocument::array();
    for (size_t i = 0; i < map.choicePoints.size(); ++i) {
        const ChoicePoint& c = map.choicePoints[i];
        JsonDocument& item = choicePoints.emplace_back();
        item["id"] = NodeId({NodeRef::Kind::Choice, static_cast<int>(i)});
        AddPlace(item, c.place);
        item["kind"] = ChoiceKindName(c.kind);
        item["entries"] = c.entries;
    }
    JsonDocument& endings = j["endings"] = JsonDocument::array();
    for (size_t i = 0; i < map.endings.size(); ++i) {
        const EndingNode& e = map.endings[i];
        JsonDocument& item = endings.emplace_back();
        item["id"] = NodeId({NodeRef::Kind::Ending, static_cast<int>(i)});
        item["end"] = EndingName(e.ending);
        AddPlace(item, e.place);
        item["message"] = e.message;
    }
    JsonDocument& merged = j["merged"] = JsonDocument::array();
    for (const Merge& m : map.merges) {
        JsonDocument& item = merged.emplace_back();
        item["choices"] = m.choices;
        item["into"] = NodeId({NodeRef::Kind::Choice, m.into});
        AddMissed(item, m.missedLabels);
    }
    JsonDocument& edges = j["edges"] = JsonDocument::array();
    for (const Edge& e : map.edges) {
        JsonDocument& item = edges.emplace_back();
        item["from"] = NodeId(e.from);
        item["to"] = NodeId(e.to);
        // A start edge has entry -1 and no "entry" key. Any other edge's entry text is looked up
        // through from.index, which assumes from is a choice node.
        if (e.entry >= 0) item["entry"] = map.choicePoints[e.from.index].entries[e.entry];
    }
    // This is false as soon as any entry was left unexplored, matching AllEndWell's first test.
    j["complete"] = map.unexplored == 0;
    return WriteJson(j, {"routes", "uncovered", "choicePoints", "endings", "merged", "edges"});
}

}  // namespace kobri::routes
