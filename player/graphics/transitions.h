#pragma once

namespace kobri {

class Player;

// Draws TextBuffer onto Fore with transition kind; kinds 1 to 11 exist, any
// other number (fractions included) draws nothing. EffectBusy is 1 while it
// runs, so the input handlers leave the screen alone.
void RunTransition(Player& player, double kind);

}  // namespace kobri
