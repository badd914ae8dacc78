#pragma once
// A small game for the play-from-a-line tests: music and a picture from
// the start, a list choice with two branches that join again, a save, a
// counted loop with text in it, the end; and a second script nothing
// loads.

#include <string>

#include "support/test_player.h"

namespace kobri::testing {

// Lines of top.txt, counted from 1.
namespace warp_game {
inline constexpr int kChoice = 7;       // <Select:2:left:10001:right:10002:...>
inline constexpr int kLeftLabel = 8;    // never runs: the jump lands after it
inline constexpr int kLeftFlag = 9;     // the left branch's first line
inline constexpr int kRightLabel = 12;  // never runs
inline constexpr int kRightFlag = 13;
inline constexpr int kSave = 16;      // <Save:warpsave:>
inline constexpr int kLoopText = 19;  // "loop %Flag03%", three times
inline constexpr int kLast = 21;      // the last text, with the branch's name
inline constexpr int kEnd = 22;       // <END>
inline constexpr int kAfterEnd = 23;  // never runs
}  // namespace warp_game

// Writes the game's files into the folder: top.txt, sky.bmp, theme.wav
// (two seconds), never.txt.
void WriteWarpGame(const TempFolder& folder);

// The script as it is written, lines joined with CR LF.
std::string WarpGameScript();

}  // namespace kobri::testing
