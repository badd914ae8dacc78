/*
 * Turns the player's argument list into PlayerOptions, and holds the usage text printed for it.
 * ParsePlayerOptions reads options while the arguments start with "--", handing the values of
 * --warp and --route to the warp parsers. It then joins everything left into one script name and
 * last checks how the options combine. Every problem is thrown as std::invalid_argument with a
 * message meant for the user; nothing is printed here.
 */
#include "player/windows/player_options.h"

#include <stdexcept>

namespace kobri {

const char* PlayerUsageText() {
    // The rules stated here for --route, --enter and SCRIPT are the ones ParsePlayerOptions checks
    // after its loop, so a change to either belongs in both.
    return "usage: KOBRI [--warp FILE:LINE [--route ROUTE | --enter TEXT...]] [--watch]\n"
           "             [SCRIPT]\n"
           "Plays a game. A bound game starts with the top.txt stored inside it; otherwise\n"
           "KOBRI plays top.txt from its own folder when there is one, else SCRIPT (only its\n"
           "file name counts, looked up in KOBRI's own folder), else it asks for a script\n"
           "name. Each game saves in a folder of its own, $XDG_DATA_HOME/kobri/GAME\n"
           "(default ~/.local/share/kobri/GAME), GAME being a bound game's file name or the\n"
           "game folder's name; a save it lacks is still loaded from $XDG_DATA_HOME/kobri.\n"
           "With $KOBRI_WINDOWS_DIR set, every game saves there instead. A second copy of\n"
           "the same program file refuses to start.\n"
           "--warp FILE:LINE  opens the game at that script line (from 1), in the state a\n"
           "                  reader has there: the game is played headless along the\n"
           "                  first route that reaches the line (as kobri-routes plays\n"
           "                  routes), and the window shows its screen, flags, music and\n"
           "                  window size; the saves the route wrote are in the game's\n"
           "                  save folder. FILE is a script file of a game folder (the nearest\n"
           "                  folder above it with a top.txt), else a script of KOBRI's\n"
           "                  own game. A line no route reaches is refused, and the\n"
           "                  nearest line one reaches is named.\n"
           "--route ROUTE     the route to take instead: '\"A\" > \"B\"' takes entry A at\n"
           "                  the first choice and B at the next (the text typed at a\n"
           "                  text entry; an unquoted number N, the N-th entry).\n"
           "--enter TEXT      a text typed at text entries while the route is looked\n"
           "                  for, each a branch (none: the dialog's default text).\n"
           "--watch           reloads when a script of the game changes on disk and\n"
           "                  warps again to the line the window was at (or the nearest\n"
           "                  one a route reaches), in the same window.\n"
           "Exit status: 0 when the game ended or its window was closed, 1 when the first\n"
           "script could not be read or Abort was chosen after a script error, 2 on bad\n"
           "options or a --warp line that cannot be reached.\n";
}

PlayerOptions ParsePlayerOptions(const std::vector<std::string>& args) {
    PlayerOptions o;
    size_t i = 0;
    // i lives outside the loop because the second loop goes on from where the options stopped.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The first argument not starting with "--" ends the options, and everything from it on is
        // the script name: "--watch game.txt --warp" gives commandLine "game.txt --warp" and no
        // warp.
        if (a.rfind("--", 0) != 0) break;
        // Takes the next argument as this option's value by advancing i, so the loop's ++i then
        // steps past it; a value that itself starts with "--" is still taken. At the end of the
        // list it throws instead, as for a trailing "--warp".
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        // A repeated --warp or --route overwrites the earlier one, while each --enter adds a text;
        // --help only sets its flag, so the checks below still apply with it.
        if (a == "--help")
            o.help = true;
        else if (a == "--warp")
            o.warp = warp::ParseWarpTarget(value());
        else if (a == "--route")
            o.route = warp::ParseRoute(value());
        else if (a == "--enter")
            o.enterTexts.push_back(value());
        else if (a == "--watch")
            o.watch = true;
        else
            throw std::invalid_argument("unknown option " + a);
    }
    // Joins the rest with single blanks and no leading blank: {"my", "game.txt"} gives "my
    // game.txt"; no remaining argument leaves it empty.
    for (; i < args.size(); ++i) o.commandLine += (o.commandLine.empty() ? "" : " ") + args[i];
    // These checks run after the whole list is read, so option order does not matter: "--route R
    // --warp F:1" passes.
    if (!o.warp && (o.route || !o.enterTexts.empty()))
        throw std::invalid_argument("--route and --enter choose the way to a --warp line");
    if (o.route && !o.enterTexts.empty())
        throw std::invalid_argument(
            "--route gives the texts to type itself; --enter is for a route that is looked for");
    if (o.warp && !o.commandLine.empty())
        throw std::invalid_argument("--warp names the script itself; no SCRIPT goes with it");
    return o;
}

}  // namespace kobri
