#pragma once
// The darkening under the choice menus and the dialogs: every pixel whose
// x + y is even is painted black, a checkerboard that halves what is under
// it.

namespace kobri {

class Player;
class Surface;

void DarkenSurface(Surface& surface);

// The part of the game screen that a frameless dialog of the given client
// size covers, darkened, for the dialog to draw behind its controls. The
// dialog is centred on the game window, whose title bar and border push
// the client area down: (x, y) is where on Fore the copy starts.
Surface DialogBackdrop(Player& player, int dialogWidth, int dialogHeight, int x, int y);

// Half the title bar and the two borders of the game window, as the
// dialogs' backdrop offsets subtract it.
int FrameOffset(Player& player);

}  // namespace kobri
