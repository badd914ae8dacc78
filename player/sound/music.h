#pragma once
// Background music: one device under the alias "ID1", driven by media
// commands through the host, and looped by Timer1.

#include <string>

namespace kobri {

class Player;

// <PlayBGM:name:>: opens and plays the named music file, or stops the music
// for "STOP" (and, in loose mode, for any name ending in "STOP").
void PlayBGM(Player& player, const std::u16string& name);

// Starts or stops Timer1 on the host.
void SetTimer1(Player& player, bool enabled);

// A Timer1 tick: restarts the music from the top unless it is playing.
void Timer1Tick(Player& player);

}  // namespace kobri
