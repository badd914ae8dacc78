#pragma once
// Which game a script file on disk belongs to, as the editor, the language
// server and the player's --warp agree to find it.

#include <optional>
#include <string>

namespace kobri {

// The nearest folder, from the script's own upwards, that holds a top.txt
// (in any letter case); none when no folder up to the root does.
std::optional<std::string> GameFolderOf(const std::string& scriptPath);

}  // namespace kobri
