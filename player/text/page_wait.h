#pragma once

namespace kobri {

class Player;

// After a plain text line: "▼" on Fore at the right end of the text area,
// below the line; then a key or click (not in SkipMode), and a page turn
// when AutoPageTurn is 1.
void PageWait(Player& player);
// <PTO>: keeps the page for the look-back, clears the text off the screen
// (background and sprite stay) and makes the next output start exactly at
// (TextLeft, TextTop).
void PageTurn(Player& player);

}  // namespace kobri
