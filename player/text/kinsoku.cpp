#include "player/text/kinsoku.h"

#include "player/engine/commands.h"
#include "player/engine/player.h"

namespace kobri {

namespace {

// Only U+0020 counts as a blank here; tabs and full-width spaces stay.
std::u16string TrimBlanks(std::u16string_view s) {
    const size_t first = s.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return std::u16string();
    const size_t last = s.find_last_not_of(u' ');
    return std::u16string(s.substr(first, last - first + 1));
}

}  // namespace

char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    // Latin-1 capitals, without the multiplication sign.
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
    // Greek capitals (U+03A2 is unassigned).
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
    // Cyrillic: the basic capitals, then the ones with marks.
    if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
    // Full-width Latin capitals, common in Japanese text.
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 0x20);
    return c;
}

bool InSetExact(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

bool InSetText(std::u16string_view set, std::u16string_view item) {
    if (set.empty()) return false;
    if (item.empty()) return true;
    const char16_t wanted = FoldCase(item.front());
    for (char16_t c : set)
        if (FoldCase(c) == wanted) return true;
    return false;
}

void SetKinsoku(Player& player, std::u16string_view hanging, std::u16string_view noLineEnd,
                double lookAhead) {
    player.text.HangingChars = TrimBlanks(hanging);
    player.text.NoLineEndChars = TrimBlanks(noLineEnd);
    player.text.KinsokuLookAhead = lookAhead != 0;
}

void CmdSetKinsoku(Player& player, const CommandArgs& a) {
    SetKinsoku(player, a.text[0], a.text[1], a.number[2]);
}

}  // namespace kobri
