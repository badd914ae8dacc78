#pragma once
// What the route explorer found: the choice points of the story (each a
// distinct state the routes reached), the endings, the entries that lead
// from one to the other, every route as its list of choices, and the lines
// no route executed. Plain values, written out by route_report.h.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kobri::routes {

// How a route ended: the player reached <END> or its window closed; an
// error dialog came up; it waited for something no reader input gives; it
// ran into a limit (an endless loop?); or it reached a choice from which
// no route ever ends, every entry leading back to choices already played
// (an endless loop for certain).
enum class Ending { End, Closed, Error, Waiting, Limit, Loop };
// "end", "closed", "error", "waiting", "limit", "loop".
const char* EndingName(Ending ending);
// Whether the route ended as a story should: at <END> or a window close.
bool EndsWell(Ending ending);

// A line of a script: the file's own name in the game, and the line
// counted from 1 as editors count; 0 when no line had run.
struct Place {
    std::string file;
    int line = 0;
    bool operator==(const Place&) const = default;
};

// What kind of choice a choice point asks for.
enum class ChoiceKind { List, Menu, TextEntry };
// "list" (<Select's dialog), "menu" (<SelectEX on screen), "text entry"
// (<SetStrings and <SetStringsWithDefault's dialog).
const char* ChoiceKindName(ChoiceKind kind);

struct ChoicePoint {
    Place place;
    ChoiceKind kind = ChoiceKind::List;
    std::vector<std::string> entries;  // UTF-8, in the order offered
};

// Routes that end the same way at the same place share one ending node.
struct EndingNode {
    Ending ending = Ending::End;
    Place place;
    std::string message;  // the error dialog's text, what the wait was, which limit
};

// A node of the route graph: where the game starts, a choice point or an
// ending, by its index in RouteMap's lists.
struct NodeRef {
    enum class Kind { Start, Choice, Ending };
    Kind kind = Kind::Start;
    int index = 0;
    bool operator==(const NodeRef&) const = default;
};
// "start", "c1", "e1" ...: numbered from 1, as the reports show them.
std::string NodeId(const NodeRef& node);

// One step of the story: from the start or an entry of a choice point to
// the next choice point or ending.
struct Edge {
    NodeRef from;
    int entry = -1;  // the entry taken at a choice point; -1 from the start
    NodeRef to;
};

// A jump on the way to a label no line of the script answers: the player
// goes on with the next line without a word.
struct MissedLabel {
    Place place;        // the line that asked for the jump
    std::string label;  // the label number
    bool operator==(const MissedLabel&) const = default;
};

struct Route {
    std::vector<std::string> choices;       // the entries taken, in order
    int ending = 0;                         // index into RouteMap::endings
    std::vector<MissedLabel> missedLabels;  // each once, in the order met
};

// A route that reached a choice point in a state already explored: what
// follows is what followed there.
struct Merge {
    std::vector<std::string> choices;
    int into = 0;                           // index into RouteMap::choicePoints
    std::vector<MissedLabel> missedLabels;  // on the way there
};

// A line no route executed, with its text.
struct UncoveredLine {
    int line = 0;  // from 1
    std::string text;
    bool operator==(const UncoveredLine&) const = default;
};

struct RouteMap {
    std::vector<ChoicePoint> choicePoints;
    std::vector<EndingNode> endings;
    std::vector<Edge> edges;
    std::vector<Route> routes;
    std::vector<Merge> merges;
    // Per script, the lines that no route executed.
    std::map<std::string, std::vector<UncoveredLine>> uncovered;
    // Entries left unexplored because a limit on the exploration was
    // reached (--max-routes, --time-limit); 0 when every route was played.
    int unexplored = 0;
    std::string cutReason;

    // Every route played and each ended as a story should.
    bool AllEndWell() const;
    // Whether a route passed a jump to a missing label.
    bool AnyMissedLabel() const;
    const EndingNode& EndingOf(const Route& route) const { return endings[route.ending]; }
};

// How far an exploration has come, for a progress line.
struct ExploreProgress {
    int64_t routes = 0;            // routes played to their end
    int64_t choicePoints = 0;      // choice points found
    int64_t openChoicePoints = 0;  // choice points with entries still to play
    int64_t elapsedMs = 0;         // real time since the exploration began
};

}  // namespace kobri::routes
