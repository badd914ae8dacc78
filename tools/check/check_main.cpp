// kobri-check: reads a game's scripts without running them and reports what
// would go wrong when they run, one finding a line as compilers print them.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/check/findings.h"
#include "tools/check/script_check.h"
#include "tools/game_files/game_source.h"

namespace {

constexpr const char* kUsage =
    "usage: kobri-check [--json] GAME\n"
    "Checks top.txt of GAME (a game folder or a bound game file) and every script a\n"
    "<File Change to reaches, without running them. Prints FILE:LINE: error|warning:\n"
    "message per finding (--json: a JSON array). Exit status 0 without errors, 1 with\n"
    "errors, 2 for bad arguments or a game that cannot be read.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace kobri;
    bool json = false;
    std::vector<std::string> games;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            std::fprintf(stderr, "kobri-check: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (arg != "--") {
            games.push_back(arg);
        }
    }
    // Both no name and two or more names end here with status 2, before anything is opened.
    if (games.size() != 1) {
        std::fprintf(stderr, "kobri-check: name one game\n%s", kUsage);
        return 2;
    }
    try {
        const GameSource game = GameSource::Open(games[0]);
        const std::vector<check::Finding> findings = check::CheckGame(game);
        const std::string out = json ? check::FormatFindingsJson(findings)
                                     : check::FormatFindingLines(findings);
        // Findings alone go to stdout, written by their exact size, so the JSON or line output can
        // be piped; the summary below goes to stderr.
        std::fwrite(out.data(), 1, out.size(), stdout);
        size_t errors = 0;
        for (const check::Finding& f : findings)
            if (f.severity == check::Severity::Error) ++errors;
        // The warning count is every finding that is not an error: with 3 findings of which 1 is
        // an error this prints "1 error, 2 warnings".
        std::fprintf(stderr, "kobri-check: %zu error%s, %zu warning%s\n", errors,
                     errors == 1 ? "" : "s", findings.size() - errors,
                     findings.size() - errors == 1 ? "" : "s");
        // Warnings alone still exit 0; only an error finding makes the status 1.
        return check::HasErrors(findings) ? 1 : 0;
    } catch (const GameOpenError& e) {
        // A game that cannot be opened gets its own message, without the "cannot read" prefix of
        // the general case below.
        std::fprintf(stderr, "kobri-check: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // Reading the game failed in a way no finding describes.
        std::fprintf(stderr, "kobri-check: cannot read %s: %s\n", games[0].c_str(), e.what());
        return 2;
    }
}
