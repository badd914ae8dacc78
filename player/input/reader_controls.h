#pragma once
// The reader's controls that the key and mouse handlers start: the pause
// (the bare background picture), the resume, and the look-back at the last
// page while Ctrl is held. Each draws on Fore; none runs while an effect
// draws.

namespace kobri {

class Player;

// Fore kept in LastDispImage(0), the loaded picture revealed over it,
// PauseByEscape = 1, KeyFlag = 0.
void Pause(Player& player);
// The kept screen revealed again, PauseByEscape = 0.
void Resume(Player& player);
// Fore kept in LastDispImage(0), the last page shown, PauseByCtrl = 1.
void StartLookBack(Player& player);

// The steps of a mouse move over the screen, also run by the on-screen menu
// when it opens: the exit bar hides, MouseX and MouseY follow, and an open
// menu follows the mouse.
void MouseMoveSteps(Player& player, double x, double y);

}  // namespace kobri
