#pragma once
// The way every change of Fore reaches the screen. Fore's own changed
// region (Surface::changed) says what to show; the host is told only that
// part. Every change to Fore's pixels goes through one of these before the
// next wait, so what the window shows at any wait is Fore exactly.

namespace kobri {

class Player;

// Shows what changed on Fore since it was last shown: at once, or, while
// the reader skips text, at the host's next display refresh (the presents
// still come in order; the host only shows fewer frames).
void PresentFore(Player& player);
// The same, at the host's next yield even when nobody skips: drawing that
// waits for the reader anyway (a menu).
void RepaintFore(Player& player);
// Hands the whole of Fore over after its pixels moved (a new size, a
// restored state, another host), to be shown at the next yield.
void HandOverFore(Player& player);

// Brings the composed frame onto the screen: copies TextBuffer onto Fore
// where either changed since the last composed frame (within the logical
// screen), then shows that part.
void PresentComposedFrame(Player& player);

}  // namespace kobri
