#pragma once

namespace kobri {

class Player;

// Draws TextBuffer onto Fore with transition kind, frame by frame, each
// frame paced by FrameWait. Kinds 1 to 11 exist; any other number
// (fractions included) draws nothing. EffectBusy is 1 for the whole call,
// so the input handlers leave the screen alone.
//
// All grids and extents come from the logical screen (648 x 488 while the
// surfaces are 640 x 480); clipping discards what falls outside. Loop
// bounds are rounded once when their loop starts; sizes inside a frame read
// the logical screen as it is then, since a full-screen switch may resize
// everything inside the frame's yield.
void RunTransition(Player& player, double kind);

}  // namespace kobri
