#include "player/graphics/present.h"

#include <optional>

#include "player/engine/player.h"
#include "player/graphics/blit.h"

namespace kobri {

namespace {

enum class When { Now, NextYield };

// While the reader skips, nothing needs to show before the next refresh.
void Show(Player& player, const PixelRegion& changed, When when) {
    const PixelView fore = player.graphics.Fore.view();
    if (when == When::Now && player.input.SkipMode == 0)
        player.host().Present(fore, changed);
    else
        player.host().RequestRepaint(fore, changed);
}

// Hands Fore's changed region to the host. Fore may now differ from the
// composed frame there, so the next composed frame copies it too.
void ShowForeChanges(Player& player, When when) {
    GraphicsState& g = player.graphics;
    const PixelRegion changed = g.Fore.TakeChanged();
    g.foreDrawnOn.Add(changed);
    Show(player, changed, when);
}

}  // namespace

void PresentFore(Player& player) {
    ShowForeChanges(player, When::Now);
}

void RepaintFore(Player& player) {
    ShowForeChanges(player, When::NextYield);
}

void HandOverFore(Player& player) {
    // Fore and TextBuffer keep what they hold: where they differ is still
    // where they differed.
    GraphicsState& g = player.graphics;
    g.Fore.TakeChanged();
    player.host().RequestRepaint(g.Fore.view(), PixelRegion(g.Fore.bounds()));
}

void PresentComposedFrame(Player& player) {
    GraphicsState& g = player.graphics;
    // Where TextBuffer changed, and where Fore holds something else than
    // the last composed frame (marks, menus, effects, pause views, drawing
    // not shown yet).
    PixelRegion stale = g.TextBuffer.TakeChanged();
    stale.Add(g.foreDrawnOn);
    stale.Add(g.Fore.changed());
    // The copy covers the logical screen, clipped to both surfaces; the
    // 8-pixel margin of 648 x 488 falls outside them.
    const PixelRect screen{0, 0, static_cast<int>(g.ScreenWidth), static_cast<int>(g.ScreenHeight)};
    // Kept in a local: the span of rectangles lives only as long as it.
    const PixelRegion copied = stale.ClippedTo(screen);
    // A page cleared to one colour is filled onto Fore rather than copied:
    // the fill writes only where Fore was drawn on since its last one.
    const std::optional<uint32_t> uniform = g.TextBuffer.uniformPixel();
    if (uniform && g.Fore.bounds() == g.TextBuffer.bounds() && copied.Covers(g.Fore.bounds())) {
        g.Fore.Fill(*uniform);
    } else {
        for (const PixelRect& r : copied.rects())
            Blit(g.Fore, g.TextBuffer, BlitRect{r.x, r.y, r.width, r.height, r.x, r.y},
                 RasterOp::Copy);
    }
    // Only while a size change is half done can the logical screen leave
    // part of the surfaces out; what lies outside stays stale.
    if (Contains(screen, g.Fore.bounds()) && Contains(screen, g.TextBuffer.bounds()))
        g.foreDrawnOn.Clear();
    else
        g.foreDrawnOn = stale;
    Show(player, g.Fore.TakeChanged(), When::Now);
}

}  // namespace kobri
