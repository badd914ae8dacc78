#pragma once
// Sprites: one sprite sheet at a time in SpliteBuffer, the picture half
// (columns 0..w-1) beside its mask half (columns w..2w-1), both from row 0.
// The mask is white where the sprite is transparent and black where it is
// opaque; the picture is black where transparent.

#include <string>

namespace kobri {

class Player;

// Loads the picture resource name into SpliteBuffer, which takes its size.
// On failure (ScriptError) SpliteBuffer keeps its earlier sheet.
void LoadSpriteSheet(Player& player, const std::u16string& name);

// Stores the record, then the mask half (SRCAND) and the picture half
// (SRCPAINT) of SpliteBuffer onto TextBuffer at (x, y).
void DrawSprite(Player& player, double x, double y, double w, double h);

}  // namespace kobri
