#include "player/graphics/image_commands.h"

#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/graphics/blit.h"
#include "player/graphics/picture_files.h"
#include "player/graphics/screen_copies.h"
#include "player/graphics/transitions.h"

namespace kobri {

void ClearBuffers(Player& player) {
    player.graphics.ImageBuffer.Clear();
    player.graphics.TextBuffer.Clear();
}

void LoadBackground(Player& player, const std::u16string& name) {
    // Decoded completely before either surface changes, so a bad picture
    // leaves both as they were.
    // Both surfaces show the one picture, held once.
    const auto picture = std::make_shared<const Picture>(ReadPicture(player, name));
    player.graphics.ImageBuffer.LoadPicture(picture);
    player.graphics.SavedImage.LoadPicture(picture);
}

void DrawImageRect(Player& player, double x1, double y1, double x2, double y2, double dx,
                   double dy) {
    GraphicsState& g = player.graphics;
    // The record keeps the script's numbers unrounded, even when rounding
    // below fails: the page turn replays exactly what the script asked for.
    g.imageDrawRecord = {x1, y1, x2, y2, dx, dy};
    // Differences are formed before rounding: 0.5..10 is 10 wide, not 9.
    // A negative width or height copies nothing.
    BlitRect r;
    r.srcX = ToInt32(x1);
    r.srcY = ToInt32(y1);
    r.width = ToInt32(x2 - x1);
    r.height = ToInt32(y2 - y1);
    r.destX = ToInt32(dx);
    r.destY = ToInt32(dy);
    Blit(g.TextBuffer, g.ImageBuffer, r, RasterOp::Copy);
}

void ImageUpdate(Player& player, double kind) {
    if (kind == 0 || player.input.SkipMode == 1)
        PresentComposedFrame(player);
    else
        RunTransition(player, kind);
}

void ShowBackgroundFullScreen(Player& player, double kind) {
    const Surface& fore = player.graphics.Fore;
    DrawImageRect(player, 0, 0, fore.width(), fore.height(), 0, 0);
    ImageUpdate(player, kind);
    player.text.LocateX = player.text.TextLeft;
    player.text.LocateY = player.text.TextTop;
}

void ImageShow(Player& player, const std::u16string& name, double kind) {
    // The page as it stood becomes the look-back page, before anything can
    // fail; the sprite record stays for the next page turn.
    KeepPageForLookBack(player);
    LoadBackground(player, name);
    ShowBackgroundFullScreen(player, kind);
}

void CmdImageLoad(Player& player, const CommandArgs& a) {
    LoadBackground(player, a.text[0]);
}

void CmdImageDraw(Player& player, const CommandArgs& a) {
    DrawImageRect(player, a.number[0], a.number[1], a.number[2], a.number[3], a.number[4],
                  a.number[5]);
}

void CmdImageUpdate(Player& player, const CommandArgs& a) {
    ImageUpdate(player, a.number[0]);
}

void CmdImageShow(Player& player, const CommandArgs& a) {
    ImageShow(player, a.text[0], a.number[1]);
}

}  // namespace kobri
