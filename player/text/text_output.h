#pragma once
#include <string>

namespace kobri {

class Player;

// Draws text into TextBuffer with shadow, wrapping, line-break rules and
// the page-full wait.
void OutputText(Player& player, const std::u16string& text);
// A plain script text line: typed out when asked, presented, then the page
// wait.
void OutputPlainTextLine(Player& player, const std::u16string& line);

}  // namespace kobri
