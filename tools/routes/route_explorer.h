#pragma once
// Plays every route through a game on the real engine: from the start,
// each entry of every choice in turn (list dialog, on-screen menu, text
// entry), every other wait answered as a reader would go on. At a choice
// the player's state is copied; each entry goes on from a copy. Routes that
// reach a choice point in the same state (script, line, flags, string
// flags, the save files a later <Load could read) are merged, so the work
// grows with the distinct states of the story, not with the number of
// paths through it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/engine/player.h"
#include "tools/game_files/game_source.h"
#include "tools/routes/route_host.h"
#include "tools/routes/route_map.h"

namespace kobri::routes {

struct ExploreOptions {
    // The texts typed at each text-entry dialog, each a branch of its own;
    // none: the dialog's default text, or an empty answer.
    std::vector<std::u16string> enterTexts;
    // Once this many routes have ended, the entries not yet played are left
    // unexplored.
    int64_t maxRoutes = 10'000;
    // What one route may use from the start before it counts as endless:
    // lines executed, game time (the virtual clock), choices made. Each
    // choice on the way holds a copy of the player's state until all its
    // entries are played (a few megabytes once the screen has changed),
    // which the choice limit bounds.
    int64_t maxLines = 100'000;
    int64_t maxGameTimeMs = 24 * 3'600'000LL;
    int maxChoices = 100;
    // Real time for the stretch between two choices: a line that costs
    // long without letting game time pass still ends.
    int64_t maxRealMsPerStretch = 60'000;
    // Real time for the whole exploration; the entries not played by then
    // are left unexplored. 0: no limit.
    int64_t maxRealMs = 10 * 60'000;
    // The real clock, in milliseconds from any fixed start; none: the
    // system's steady clock. Tests hand in their own.
    std::function<int64_t()> realClockMs;
    // Told after each stretch from one choice to the next.
    std::function<void(const ExploreProgress&)> onProgress;
    // Asked before every line a route runs, with the script's name as it
    // was loaded, the line's index (from 0) and the entries the route took
    // to get there; true ends the exploration before that line runs, with
    // what was found up to there.
    std::function<bool(const std::u16string& script, int index,
                       const std::vector<ChoiceAnswer>& route)>
        stopAt;
};

// The player holds the state of a game not yet started (a HeadlessGame's
// player before Run) and its Windows folder, where the routes' saves go
// (its save files are replaced). It is bound to the explorer's own hosts
// while the routes run, and to its own host again afterwards. game gives
// the scripts' file names and lines for the report.
RouteMap ExploreRoutes(Player& player, const GameSource& game, FontEngine& fonts,
                       PictureDecoder& pictures, const ExploreOptions& options);

}  // namespace kobri::routes
