#include "player/graphics/screen_shake.h"

#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/effect_frames.h"
#include "player/graphics/present.h"
#include "player/text/frame_wait.h"

namespace kobri {

namespace {

// One copy of a block of the saved screen S onto Fore.
void CopyFromSaved(Player& player, int destX, int destY, int w, int h, int srcX, int srcY) {
    GraphicsState& g = player.graphics;
    Blit(g.Fore, g.LastDispImage[0], BlitRect{destX, destY, w, h, srcX, srcY}, RasterOp::Copy);
}

void YieldAndPresent(Player& player) {
    player.host().YieldOnce();
    PresentFore(player);
}

// One step of amplitude n: the saved screen moved n pixels one way, the
// strip pushed out coming back on the other side; a short pause; then n
// pixels the other way, wrapped the same way. The extents are the logical
// screen's, so at 648 x 488 the wrapped strip is partly off the surfaces and
// the few columns (rows) it does not reach keep what was there.
void ShakeStep(Player& player, int n, bool sideways) {
    const GraphicsState& g = player.graphics;
    const uint32_t start = player.TickCount();
    const int w = static_cast<int>(g.ScreenWidth), h = static_cast<int>(g.ScreenHeight);
    if (sideways) {
        CopyFromSaved(player, n, 0, w - n, h, 0, 0);
        CopyFromSaved(player, 0, 0, n, h, w - n, 0);
    } else {
        CopyFromSaved(player, 0, n, w, h - n, 0, 0);
        CopyFromSaved(player, 0, 0, w, n, 0, h - n);
    }
    YieldAndPresent(player);
    player.host().Sleep(3);
    if (sideways) {
        CopyFromSaved(player, -n, 0, w + n, h, 0, 0);
        CopyFromSaved(player, w - n, 0, n, h, 0, 0);
    } else {
        CopyFromSaved(player, 0, -n, w, h + n, 0, 0);
        CopyFromSaved(player, 0, h - n, w, n, 0, 0);
    }
    YieldAndPresent(player);
    FrameWait(player, start, 45);
}

}  // namespace

void ShakeScreen(Player& player, int16_t a, int16_t b) {
    EffectBusyScope busy(player);
    GraphicsState& g = player.graphics;
    // Made even though EffectBusy is set (SaveScreen would refuse): the shake
    // draws from this copy, and leaves it there.
    CopyScreen(g.LastDispImage[0], g.Fore, g.ScreenWidth, g.ScreenHeight);
    if (a != 0) return;
    For16(25, 0, -1, [&](int16_t n) { ShakeStep(player, n, b == 0); });
}

// The dispatcher has already rounded both numbers to 16-bit integers.
void CmdDispEffect(Player& player, const CommandArgs& a) {
    ShakeScreen(player, static_cast<int16_t>(a.number[0]), static_cast<int16_t>(a.number[1]));
}

}  // namespace kobri
