#include "tools/routes/routes_options.h"

#include <charconv>
#include <stdexcept>

namespace kobri::routes {

const char* UsageText() {
    return "usage: kobri-routes [--report DIR] [--enter TEXT]... [--max-routes N]\n"
           "                    [--max-lines N] GAME\n"
           "Plays every route through GAME (a game folder or a bound game file) headless:\n"
           "from the start, every entry of every <Select and <SelectEX in turn, each\n"
           "--enter TEXT at every text entry (none: the default text, or an empty answer),\n"
           "a key or a click at every other wait. Routes that reach a choice in the same\n"
           "state (script, line, flags, string flags) are merged.\n"
           "Prints every route with its choices and how it ended (end, closed, error,\n"
           "waiting, limit) and the lines no route executed; --report DIR also writes\n"
           "routes.json, routes.dot and index.html (the graph drawn by Graphviz's dot).\n"
           "--max-routes N  stop after N routes (default 10000)\n"
           "--max-lines N   lines one route may execute before it counts as endless\n"
           "                (default 100000; also 24 hours of game time and 100 choices\n"
           "                per route, and 60 seconds of real time between two choices)\n"
           "Exit status: 0 every route ends at <END> or a window close, 1 a route ends\n"
           "otherwise or routes were left unexplored, 2 bad arguments or an unreadable game.\n";
}

namespace {

int64_t ParsePositive(const std::string& flag, const std::string& value) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < 1)
        throw std::invalid_argument(flag + " needs a whole number of 1 or more, not '" + value +
                                    "'");
    return n;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool haveGame = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (!optionsEnded && a == "--")
            optionsEnded = true;
        else if (!optionsEnded && a == "--report")
            o.reportDir = value();
        else if (!optionsEnded && a == "--enter")
            o.enterTexts.push_back(value());
        else if (!optionsEnded && a == "--max-routes")
            o.maxRoutes = ParsePositive(a, value());
        else if (!optionsEnded && a == "--max-lines")
            o.maxLines = ParsePositive(a, value());
        else if (!optionsEnded && a.size() > 1 && a[0] == '-')
            throw std::invalid_argument("unknown option " + a);
        else if (haveGame)
            throw std::invalid_argument("only one GAME may be given");
        else {
            o.game = a;
            haveGame = true;
        }
    }
    if (!haveGame) throw std::invalid_argument("name a GAME");
    return o;
}

}  // namespace kobri::routes
