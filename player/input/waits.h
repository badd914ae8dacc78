#pragma once

namespace kobri {

class Player;

// <Wait Keys>: KeyFlag = 0, then (unless SkipMode) handles window events
// until a key press, a left click or a close request sets KeyFlag.
void WaitKeys(Player& player);

}  // namespace kobri
