#pragma once
#include "platform/host.h"

namespace kobri {

class Player;

// <Wait Keys>: KeyFlag = 0, then (unless SkipMode) handles window events
// until a key press, a left click or a close request sets KeyFlag. The
// page-full wait waits the same way, for its own reason.
void WaitKeys(Player& player, WaitReason reason);

}  // namespace kobri
