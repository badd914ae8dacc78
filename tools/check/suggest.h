#pragma once
// Finding the name an author probably meant: the closest of a list of
// names by edit distance, letter case aside.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kobri::check {

// The number of single-character insertions, deletions, substitutions and
// swaps of two neighbours that turn a into b, ASCII letters compared
// without regard to case ("<SetFalg" and "<SetFlag" are 1 apart).
size_t EditDistance(std::u16string_view a, std::u16string_view b);

// The candidate closest to word, when it is close enough to be a likely
// slip: at most one edit for short names, two for names of five characters
// or more, and never the word itself.
std::optional<std::u16string> ClosestName(std::u16string_view word,
                                          std::span<const std::u16string> candidates);

}  // namespace kobri::check
