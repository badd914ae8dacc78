/*
 * Turns route-map values into the fixed words every report prints, and answers the two whole-map
 * questions: whether any route or merge passed a missing label, and whether the exploration found
 * only good endings. Node ids count from 1, so choice point index 0 is "c1" and ending index 2 is
 * "e3". AllEndWell decides the tool's exit status in routes_main.
 */
#include "tools/routes/route_map.h"

namespace kobri::routes {

const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::End:
            return "end";
        case Ending::Closed:
            return "closed";
        case Ending::Error:
            return "error";
        case Ending::Waiting:
            return "waiting";
        case Ending::Limit:
            return "limit";
        case Ending::Loop:
            return "loop";
    }
    // Reached only for a value outside the listed enumerators; it falls back to the first name
    // rather than returning null.
    return "end";
}

bool EndsWell(Ending ending) {
    return ending == Ending::End || ending == Ending::Closed;
}

const char* ChoiceKindName(ChoiceKind kind) {
    switch (kind) {
        case ChoiceKind::List:
            return "list";
        case ChoiceKind::Menu:
            return "menu";
        case ChoiceKind::TextEntry:
            return "text entry";
    }
    return "list";
}

std::string NodeId(const NodeRef& node) {
    switch (node.kind) {
        case NodeRef::Kind::Start:
            return "start";
        case NodeRef::Kind::Choice:
            // The stored index is 0-based and the shown id is 1-based: index 4 gives "c5".
            return "c" + std::to_string(node.index + 1);
        case NodeRef::Kind::Ending:
            return "e" + std::to_string(node.index + 1);
    }
    return "start";
}

bool RouteMap::AnyMissedLabel() const {
    for (const Route& r : routes)
        if (!r.missedLabels.empty()) return true;
    for (const Merge& m : merges)
        if (!m.missedLabels.empty()) return true;
    return false;
}

bool RouteMap::AllEndWell() const {
    // Any entry left unplayed makes the answer false, whatever the played routes did, since an
    // unplayed route may end badly. With no routes and nothing unexplored the answer is true.
    if (unexplored > 0) return false;
    for (const Route& r : routes)
        if (!EndsWell(EndingOf(r).ending)) return false;
    return true;
}

}  // namespace kobri::routes
