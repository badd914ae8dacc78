#pragma once

namespace kobri {

class Player;

// ImageBuffer back to its loaded picture, TextBuffer cleared (black, text
// position (0, 0)); Fore untouched. What <ClearBuffer> and LoadScript do.
void ClearBuffers(Player& player);
// TextBuffer onto Fore over the logical screen, then present.
void PresentComposedFrame(Player& player);

// Stores the six numbers in ImageDrawRecord and copies the rectangle
// (x1, y1)-(x2, y2) of ImageBuffer to (dx, dy) of TextBuffer.
void DrawImageRect(Player& player, double x1, double y1, double x2, double y2, double dx, double dy);
// Stores the record, then the mask half (SRCAND) and the picture half
// (SRCPAINT) of SpliteBuffer onto TextBuffer at (x, y).
void DrawSprite(Player& player, double x, double y, double w, double h);

}  // namespace kobri
