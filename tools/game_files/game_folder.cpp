/*
 * Walks up from a script's folder to the nearest folder that holds a regular file named top.txt in
 * any letter case, and gives that folder, or nothing once the root has been checked.
 */
#include "tools/game_files/game_folder.h"

#include <filesystem>

#include "platform/paths.h"

namespace kobri {

namespace fs = std::filesystem;

namespace {

bool HoldsTop(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (EqualsIgnoringCase(it->path().filename().string(), "top.txt") &&
            it->is_regular_file(ec))
            return true;
    return false;
}

}  // namespace

std::optional<std::string> GameFolderOf(const std::string& scriptPath) {
    if (scriptPath.empty()) return std::nullopt;
    fs::path folder = fs::path(scriptPath).parent_path();
    while (!folder.empty()) {
        if (HoldsTop(folder)) return folder.string();
        // The parent of a root is the root itself, so without this stop the loop would never end.
        if (folder == folder.root_path()) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

}  // namespace kobri
