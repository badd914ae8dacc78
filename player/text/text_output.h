#pragma once
#include <string>

namespace kobri {

class Player;

// Draws text into TextBuffer: each character with its shadow, wrapped at
// the text area's right edge under the line-break rules, with the page-full
// wait when the area is full. A last "_" is dropped and suppresses the
// closing line feed. With StepThisLine each character is presented and
// paced on its own until input clears StepAllowed.
void OutputText(Player& player, const std::u16string& text);
// A plain script text line: typed out when StepTextMode asks for it,
// presented, then the page wait.
void OutputPlainTextLine(Player& player, const std::u16string& line);
// TextBuffer cleared (black, text position (0, 0)), the background and the
// sprite drawn again from their records, and presented.
void ComposeEmptyPage(Player& player);
// Starts a fresh page: TextBuffer cleared, background and sprite drawn
// again from their records, presented; the text position goes to
// (TextLeft, TextTop).
void ClearPage(Player& player);

}  // namespace kobri
