#pragma once
// The line-break rules' character sets and their two membership tests.

#include <string>
#include <string_view>

namespace kobri {

class Player;

// Exact test: c occurs unchanged in the set.
bool InSetExact(std::u16string_view set, char16_t c);
// Text comparison: letters match without regard to case. item is one
// character or empty; the empty item is found in every non-empty set (a
// position past the end of the text holds the empty string), and nothing
// is found in an empty set.
bool InSetText(std::u16string_view set, std::u16string_view item);
// Lower-case form of a letter (ASCII, Latin-1, Greek, Cyrillic, full-width
// Latin); other characters are returned unchanged.
char16_t FoldCase(char16_t c);

// Both sets with leading and trailing blanks removed; the look-ahead is on
// for any nonzero value.
void SetKinsoku(Player& player, std::u16string_view hanging, std::u16string_view noLineEnd,
                double lookAhead);

}  // namespace kobri
