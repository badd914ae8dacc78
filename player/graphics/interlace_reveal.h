#pragma once

#include <cstdint>

namespace kobri {

class Player;
class Surface;

// Copies source onto Fore in nine interlaced passes, one frame of frameMs
// each: pass k copies the rows k, k + 8, k + 16 ... of the logical screen.
// Transition 1 (from TextBuffer, 50 ms) and the pause views (25 ms) use it.
// EffectBusy is 1 while it runs.
void InterlaceReveal(Player& player, const Surface& source, int frameMs);

}  // namespace kobri
