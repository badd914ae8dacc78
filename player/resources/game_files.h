#pragma once
#include <string>

namespace kobri {

class Player;

// The bytes of a game file named by a script: from the archive in bound mode
// (through the temporary file), else AppFolder + "\" + name. Throws
// ScriptError when it cannot be read.
std::string ReadGameFile(Player& player, const std::u16string& name);

// The path to open for a game file: fetches it into the temporary file in
// bound mode first.
std::string GameFilePath(Player& player, const std::u16string& name);

// The path a loose game file name resolves to.
std::string LooseGamePath(const Player& player, const std::u16string& name);

// Reads a whole file; throws ScriptError (file not found) on failure,
// including folders.
std::string ReadWholeFile(const std::string& path);

}  // namespace kobri
