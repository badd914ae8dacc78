#pragma once
#include <string>

namespace kobri {

class Player;

// Replaces %FlagNN%, %StrFlagNN%, %MouseX% ... references in text. Throws
// ScriptError (index out of range) for a negative flag index.
std::u16string ExpandVariables(const Player& player, const std::u16string& text);

}  // namespace kobri
