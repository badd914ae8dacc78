#include "player/graphics/sprite_commands.h"

#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/picture_files.h"

namespace kobri {

void LoadSpriteSheet(Player& player, const std::u16string& name) {
    player.graphics.SpliteBuffer.LoadPicture(ReadPicture(player, name));
}

void DrawSprite(Player& player, double x, double y, double w, double h) {
    GraphicsState& g = player.graphics;
    // Stored before the conversions, so a value out of the 16-bit range
    // fails the command with the record already written.
    g.spliteDrawRecord = {x, y, w, h};
    const int16_t ix = ToInt16(x), iy = ToInt16(y), iw = ToInt16(w), ih = ToInt16(h);
    // AND with the mask clears the background where the sprite is opaque;
    // OR with the picture then adds the sprite's bits there. Nothing checks
    // that the sheet is 2w wide: the clipping rule handles the rest.
    const BlitRect mask{ix, iy, iw, ih, iw, 0};
    Blit(g.TextBuffer, g.SpliteBuffer, mask, RasterOp::And);
    const BlitRect picture{ix, iy, iw, ih, 0, 0};
    Blit(g.TextBuffer, g.SpliteBuffer, picture, RasterOp::Paint);
}

void CmdSpliteLoad(Player& player, const CommandArgs& a) {
    LoadSpriteSheet(player, a.text[0]);
}

void CmdSpliteDraw(Player& player, const CommandArgs& a) {
    DrawSprite(player, a.number[0], a.number[1], a.number[2], a.number[3]);
}

// Only the record is cleared: the sprite already drawn stays on TextBuffer
// and the screen until the next page turn rebuilds the frame.
void CmdClearSpliteBuffer(Player& player, const CommandArgs&) {
    player.graphics.spliteDrawRecord = {};
}

}  // namespace kobri
