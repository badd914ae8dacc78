#pragma once
// The on-screen choice menu: entries drawn straight on the darkened Fore,
// the one under the mouse (or reached with the arrow keys) highlighted.
// The key and mouse handlers hand their events to MenuKey and MenuHover
// while ChoiceActive is nonzero; a left press on a highlighted entry ends
// the menu.

#include <array>
#include <string>

#include "player/engine/command_args.h"

namespace kobri {

class Player;

// The arguments both menu commands share: a count, then five pairs of entry
// text and jump target. Entry 5 (a sixth entry) is always empty with
// target 0.
struct MenuEntries {
    double count = 0;
    std::array<std::u16string, 6> texts;
    std::array<double, 6> targets{};
};
MenuEntries ReadMenuEntries(const CommandArgs& args);

// Draws every entry on Fore: the shadow first, then the entry in the text
// colour when highlighted, otherwise in light grey. It shows at the next
// repaint.
void DrawMenu(Player& player);
// The mouse is at y: the row under it (by y alone) becomes the highlight.
void MenuHover(Player& player, double y);
// Up and Down move the highlight (stopping at the first and last entry);
// Enter picks the highlighted entry.
void MenuKey(Player& player, int virtualKey);

}  // namespace kobri
