/*
 * Each surface keeps its own text cursor: a print draws at (textX, textY) and moves x right by the
 * text's width, and a line feed sets x back to 0 and moves y down.
 */
#include "player/text/surface_text.h"

#include "platform/font_engine.h"
#include "player/engine/player.h"
#include "player/graphics/surface.h"

namespace kobri {

void PrintText(Player& player, Surface& surface, std::u16string_view text) {
    FontEngine& fonts = player.host().Fonts();
    // Whatever DrawText returns goes to MarkChanged.
    surface.MarkChanged(fonts.DrawText(surface.target(), surface.textX, surface.textY, surface.font,
                                       surface.textColorRef, text));
    surface.textX += fonts.TextWidth(surface.font, text);
}

void SurfaceLineFeed(Player& player, Surface& surface) {
    surface.textX = 0;
    surface.textY += player.host().Fonts().LineHeight(surface.font);
}

}  // namespace kobri
