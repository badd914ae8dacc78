#pragma once
// Sound effects: one call to the host's sound player per effect.

#include <string>

namespace kobri {

class Player;

// <PlaySE> (wait, false) and <PlaySEASync> (async, true): plays the named
// wave file; the waiting form returns when the sound has ended.
void PlaySoundEffect(Player& player, const std::u16string& name, bool async);

}  // namespace kobri
