#pragma once
// The temporary copies that music and sound effects are played from in a
// bound game: every fetch overwrites the one fetch file, so each takes its
// own copy of it first.

#include <string>
#include <string_view>

namespace kobri {

class Player;

// Fetches the stored file name and copies the fetch file to the run's
// temporary file copyName, replacing it; returns the copy's path. Throws
// ScriptError when the fetch or the copy fails.
std::string FetchAndCopy(Player& player, const std::u16string& name, std::string_view copyName);

}  // namespace kobri
