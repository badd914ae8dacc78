/*
 * Turns the command line into an Options value and supplies the usage text. ParseOptions walks the
 * arguments once: each flag takes the next argument as its value, counts go through ParseCount,
 * and warp targets and routes go through the warp parsers. The one argument that is not a flag
 * names the game. Rules that involve several flags are checked only after the walk, so flag order
 * does not matter. Every problem is reported by throwing std::invalid_argument with a message for
 * the user.
 */
#include "tools/playtest/playtest_options.h"

#include <stdexcept>

namespace kobri::playtest {

// The return is a string literal, so the pointer stays valid for the whole program.
const char* UsageText() {
    return "usage: kobri-playtest [--script NAME] [--inputs FILE] [--trace FILE] [--state FILE]\n"
           "                      [--snap-dir DIR] [--windows-dir DIR] [--timeout-ms N]\n"
           "                      [--max-lines N] [--wall-timeout-ms N]\n"
           "                      [--warp FILE:LINE [--route ROUTE] [--enter TEXT]...] GAME\n"
           "Runs a game folder or a bound game file headless, on a virtual clock.\n"
           "--timeout-ms limits the virtual time, --wall-timeout-ms the real time the\n"
           "run may take; either ends it as 'timeout'.\n"
           "--warp FILE:LINE starts the run at that script line (from 1), in the state\n"
           "the first route there leads to (as kobri-routes plays routes, each --enter\n"
           "TEXT a branch at text entries), or the route given: --route '\"A\" > \"B\"'\n"
           "takes entry A at the first choice and B at the next (the text typed at a\n"
           "text entry; an unquoted number N, the N-th entry). The inputs, trace and\n"
           "limits are those of the run from the line on; the saves the route wrote\n"
           "are in the Windows folder.\n"
           "Saves go to --windows-dir, else $KOBRI_WINDOWS_DIR, else a temporary folder\n"
           "removed after the run.\n"
           "Inputs file, one event a line (# comments), each taken when the player waits:\n"
           "  key VK [MODS] | keydown VK [MODS] | keyup VK [MODS]  (MODS: shift, ctrl,\n"
           "      alt joined by +, e.g. 'key 13 alt' for Alt+Enter)\n"
           "  click X Y | rclick X Y | mclick X Y | dblclick X Y | move X Y | close\n"
           "  answer Abort|Retry|Ignore|Yes|No|OK\n"
           "  choose N (the N-th entry of the list dialog, from 1) | enter TEXT\n"
           "  wait MS | snap NAME\n"
           "  '@T event' delivers the event at the first yield at or after T ms.\n"
           "Exit status: 0 run finished, 1 input did not fit, 2 bad arguments or files,\n"
           "or a --warp line that no route reaches (the nearest line one reaches is named).\n";
}

namespace {

// A value is accepted only when std::stoll consumes all of it and the result is not negative.
// "250" gives 250, while "25ms", "-1", "" and a number too big for long long all throw a message
// that names the flag.
int64_t ParseCount(const std::string& flag, const std::string& value) {
    size_t used = 0;
    long long n = 0;
    try {
        n = std::stoll(value, &used);
    } catch (const std::exception&) {
        // Setting used to 0 sends a non-number and an out-of-range number to the same error below.
        used = 0;
    }
    if (used != value.size() || value.empty() || n < 0)
        throw std::invalid_argument(flag + " needs a whole number of 0 or more, not '" + value +
                                    "'");
    return n;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    bool haveGame = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This consumes the next argument by advancing i, so the loop skips over it; a flag at the
        // very end throws. The value is taken as it stands, so "--trace --state" makes "--state"
        // the trace file.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // When a flag is repeated, its last value counts, except --enter, which collects every
        // value in order.
        if (a == "--script")
            o.script = value();
        else if (a == "--inputs")
            o.inputs = value();
        else if (a == "--trace")
            o.trace = value();
        else if (a == "--state")
            o.state = value();
        else if (a == "--snap-dir")
            o.snapDir = value();
        else if (a == "--windows-dir")
            o.windowsDir = value();
        else if (a == "--timeout-ms")
            o.timeoutMs = ParseCount(a, value());
        else if (a == "--max-lines")
            o.maxLines = ParseCount(a, value());
        else if (a == "--wall-timeout-ms")
            o.wallTimeoutMs = ParseCount(a, value());
        else if (a == "--warp")
            o.warp = warp::ParseWarpTarget(value());
        else if (a == "--route")
            o.route = warp::ParseRoute(value());
        else if (a == "--enter")
            o.enterTexts.push_back(value());
        else if (a.size() > 1 && a[0] == '-')
            throw std::invalid_argument("unknown option " + a);
        else if (haveGame)
            throw std::invalid_argument("only one GAME may be given");
        else {
            // A lone "-" is too short to count as an option, so it lands here as the game.
            o.game = a;
            haveGame = true;
        }
    }
    // The game is required, even when only a warp target is given.
    if (!haveGame) throw std::invalid_argument("no GAME given");
    // --route and --enter only describe the way to a --warp line, so either one without --warp is
    // an error.
    if (!o.warp && (o.route || !o.enterTexts.empty()))
        throw std::invalid_argument("--route and --enter choose the way to a --warp line");
    // A given route already carries the texts to type at text entries, so --enter only goes with a
    // route that is searched for.
    if (o.route && !o.enterTexts.empty())
        throw std::invalid_argument(
            "--route gives the texts to type itself; --enter is for a "
            "route that is looked for");
    return o;
}

}  // namespace kobri::playtest
