#pragma once
// What a warp is asked for on a command line: a script line as editors
// name it ("FILE:LINE", lines from 1), and a route as kobri-routes prints
// it ("A" > "B").

#include <string>
#include <vector>

namespace kobri::warp {

struct WarpTarget {
    std::string file;  // as given: a path, or a script's name in the game
    int line = 0;      // from 1
};

// Splits at the last ':', so that the file may hold colons of its own.
// Throws std::invalid_argument with a message for the user.
WarpTarget ParseWarpTarget(const std::string& text);

// One entry of a route: the text of the entry to take (at a text entry,
// the text to type). An entry given without quotes that is a whole number
// N also takes the N-th entry (from 1) of a choice that has no entry of
// that text.
struct RouteStep {
    std::string text;
    bool quoted = false;
    bool operator==(const RouteStep&) const = default;
};

// The entries of a route, in order, separated by '>'. Blanks around an
// entry go, and so does one pair of double quotes around it, which keeps
// blanks and '>' inside: "A B" > C gives {A B, C}; "" is an empty text.
// Throws std::invalid_argument on an entry with nothing in it.
std::vector<RouteStep> ParseRoute(const std::string& text);

}  // namespace kobri::warp
