#pragma once
// Printing on a surface with its own text position, font and colour, as the
// game window's picture boxes print: the text cell's top-left corner at the
// position, x advanced by the text's width afterwards.

#include <string_view>

namespace kobri {

class Player;
class Surface;

// Prints in the surface's font and text colour; only glyph pixels change.
void PrintText(Player& player, Surface& surface, std::u16string_view text);
// x = 0, y advanced by one text line of the surface's font.
void SurfaceLineFeed(Player& player, Surface& surface);

}  // namespace kobri
