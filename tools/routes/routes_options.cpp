/*
 * Builds the kobri-routes Options from the argument strings and supplies the usage text printed
 * for them. ParseOptions walks the arguments once, and each option that takes a value consumes the
 * argument after it. ParseCount checks numeric values. Every error is a std::invalid_argument
 * whose message is meant for the user. After "--", every argument is a GAME candidate, even one
 * that starts with '-'.
 */
#include "tools/routes/routes_options.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace kobri::routes {

// The defaults stated here (10000 routes, 100000 lines, 600 seconds) repeat the initial values of
// Options' members, so a change to one needs the same change to the other.
const char* UsageText() {
    return "usage: kobri-routes [--report DIR] [--enter TEXT]... [--max-routes N]\n"
           "                    [--max-lines N] [--time-limit S] GAME\n"
           "Plays every route through GAME (a game folder or a bound game file) headless:\n"
           "from the start, every entry of every <Select and <SelectEX in turn, each\n"
           "--enter TEXT at every text entry (none: the default text, or an empty answer),\n"
           "a key or a click at every other wait. Routes that reach a choice in the same\n"
           "state (script, line, flags, string flags, save files) are merged.\n"
           "Prints every route with its choices and how it ended (end, closed, error,\n"
           "waiting, limit, loop), the jumps to missing labels it passed, and each line no\n"
           "route executed; --report DIR also writes routes.json, routes.dot and index.html\n"
           "(the graph drawn by Graphviz's dot). On a terminal, standard error shows how\n"
           "far it has come.\n"
           "--max-routes N  stop after N routes (default 10000)\n"
           "--max-lines N   lines one route may execute before it counts as endless\n"
           "                (default 100000; also 24 hours of game time and 100 choices\n"
           "                per route, and 60 seconds of real time between two choices)\n"
           "--time-limit S  stop after S seconds of real time (default 600; 0: no limit)\n"
           "Exit status: 0 every route ends at <END> or a window close, 1 a route ends\n"
           "otherwise or routes were left unexplored, 2 bad arguments or an unreadable game.\n";
}

namespace {

// The whole string must be a decimal integer of at least least. from_chars accepts no leading
// blanks or '+', and it reports an error on overflow. With least 1, "12x", "", "+3" and "0" all
// throw, and "-3" parses but fails the bound.
int64_t ParseCount(const std::string& flag, const std::string& value, int64_t least) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < least)
        throw std::invalid_argument(flag + " needs a whole number of " + std::to_string(least) +
                                    " or more, not '" + value + "'");
    return n;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool haveGame = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value, so the loop does not read the value again as an option. The
        // value is taken as it stands, so "--report --enter" makes "--enter" the report folder. A
        // flag as the last argument throws.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // Only the first "--" ends the options. A later "--" falls through to the GAME branches
        // like any other argument.
        if (!optionsEnded && a == "--")
            optionsEnded = true;
        else if (!optionsEnded && a == "--report")
            o.reportDir = value();
        else if (!optionsEnded && a == "--enter")
            o.enterTexts.push_back(value());
        else if (!optionsEnded && a == "--max-routes")
            o.maxRoutes = ParseCount(a, value(), 1);
        else if (!optionsEnded && a == "--max-lines")
            o.maxLines = ParseCount(a, value(), 1);
        else if (!optionsEnded && a == "--time-limit")
            // Seconds, as far as milliseconds of the steady clock still hold.
            o.timeLimitS = std::min<int64_t>(ParseCount(a, value(), 0), 1'000'000'000'000);
        else if (!optionsEnded && a.size() > 1 && a[0] == '-')
            throw std::invalid_argument("unknown option " + a);
        else if (haveGame)
            throw std::invalid_argument("only one GAME may be given");
        else {
            // A lone "-" also lands here, since the option test needs at least two characters.
            o.game = a;
            haveGame = true;
        }
    }
    // Checked after the loop, so an empty argument list or one with only options fails here.
    if (!haveGame) throw std::invalid_argument("name a GAME");
    return o;
}

}  // namespace kobri::routes
