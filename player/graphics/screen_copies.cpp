#include "player/graphics/screen_copies.h"

#include <cassert>

#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/present.h"

namespace kobri {

void SaveScreen(Player& player) {
    GraphicsState& g = player.graphics;
    if (player.input.EffectBusy != 0) return;
    CopyScreen(g.LastDispImage[0], g.Fore, g.ScreenWidth, g.ScreenHeight);
}

void RestoreScreen(Player& player) {
    GraphicsState& g = player.graphics;
    if (player.input.EffectBusy != 0) return;
    CopyScreen(g.Fore, g.LastDispImage[0], g.ScreenWidth, g.ScreenHeight);
    PresentFore(player);
}

void ShowStoredFrame(Player& player, int k) {
    GraphicsState& g = player.graphics;
    assert(k >= 0 && k < static_cast<int>(g.LastDispImage.size()));
    CopyScreen(g.Fore, g.LastDispImage[k], g.ScreenWidth, g.ScreenHeight);
    g.Fore.textX = 0;
    g.Fore.textY = 0;
    PresentFore(player);
}

void KeepPageForLookBack(Player& player) {
    GraphicsState& g = player.graphics;
    Surface& kept = g.LastDispImage[2];
    // A page turn clears TextBuffer next: the kept page takes its pixels
    // as they are, and the clear goes into the ones the kept page held.
    const PixelRect screen{0, 0, static_cast<int>(g.ScreenWidth), static_cast<int>(g.ScreenHeight)};
    if (kept.bounds() == g.TextBuffer.bounds() && Contains(screen, kept.bounds()))
        kept.SharePixelsOf(g.TextBuffer);
    else
        CopyScreen(kept, g.TextBuffer, g.ScreenWidth, g.ScreenHeight);
}

}  // namespace kobri
