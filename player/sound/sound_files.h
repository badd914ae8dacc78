#pragma once
// The temporary copies that music and sound effects are played from in a
// bound game: every fetch overwrites the one fetch file, so each takes its
// own copy of it first.

#include <string>

namespace kobri {

class Player;

// Fetches the stored file name and copies the fetch file to
// WindowsFolder + "\" + copyName, replacing it. Throws ScriptError when the
// fetch or the copy fails.
void FetchAndCopy(Player& player, const std::u16string& name, const char* copyName);

}  // namespace kobri
