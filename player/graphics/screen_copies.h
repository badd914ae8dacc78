#pragma once
// Whole-screen copies for the pause views and the look-back of the input
// handlers. They run inside the yields of waits and transitions.

namespace kobri {

class Player;

// Fore onto LastDispImage(0), unless a transition is drawing (EffectBusy).
void SaveScreen(Player& player);
// LastDispImage(0) onto Fore and present, unless a transition is drawing.
void RestoreScreen(Player& player);
// LastDispImage(k) onto Fore, Fore's text position to (0, 0), present.
// k is 0, 1 or 2.
void ShowStoredFrame(Player& player, int k);

}  // namespace kobri
