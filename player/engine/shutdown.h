#pragma once
#include "platform/host.h"

namespace kobri {

class Player;

// Stops the music, removes the temporary files, leaves full screen and ends
// the process through the host. Never returns.
[[noreturn]] void EndProgram(Player& player, EndReason reason);

// What closing the game window or clicking the exit bar does. Returns
// whether a window close may go ahead (it never does: either the program
// ends first, or the close becomes a jump).
bool CloseRequest(Player& player);

}  // namespace kobri
