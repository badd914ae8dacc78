#pragma once
// Whole-screen copies for the pause views and the look-back of the input
// handlers (which run inside the yields of waits and transitions), and the
// copy that keeps a page for the look-back.

namespace kobri {

class Player;

// Fore onto LastDispImage(0), unless a transition is drawing (EffectBusy).
void SaveScreen(Player& player);
// LastDispImage(0) onto Fore and present, unless a transition is drawing.
void RestoreScreen(Player& player);
// LastDispImage(k) onto Fore, Fore's text position to (0, 0), present.
// k is 0, 1 or 2.
void ShowStoredFrame(Player& player, int k);
// TextBuffer onto LastDispImage(2): the page as composed becomes the page the
// look-back shows. Done before every page turn, page clear and new picture.
void KeepPageForLookBack(Player& player);

}  // namespace kobri
