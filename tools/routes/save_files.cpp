/*
 * Snapshots and restores the ".dat" save files found anywhere below a Windows folder. Both
 * directions find the files through SavePaths. ReadSaveFiles keeps each file's bytes under its
 * path relative to the folder. WriteSaveFiles deletes every save currently there before writing
 * the snapshot's files back under the same relative paths.
 */
#include "tools/routes/save_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kobri::routes {

namespace fs = std::filesystem;

namespace {

bool IsSaveFile(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    std::string ext = entry.path().extension().string();
    // Only ASCII A to Z are lowered (32 is the distance between the cases), so ".DAT" and ".Dat"
    // both count.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == ".dat";
}

// Every save file below the folder; one that cannot be listed holds none.
std::vector<fs::path> SavePaths(const std::string& folder) {
    std::vector<fs::path> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec);
    // The walk stops at the first error, either from opening or from stepping. A missing folder
    // yields no paths, and a walk that fails partway yields those found before the failure.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (IsSaveFile(*it)) paths.push_back(it->path());
    return paths;
}

}  // namespace

SaveFiles ReadSaveFiles(const std::string& windowsFolder) {
    SaveFiles saves;
    for (const fs::path& path : SavePaths(windowsFolder)) {
        std::ifstream in(path, std::ios::binary);
        // A save that cannot be opened is silently left out of the snapshot.
        if (!in) continue;
        saves.files.emplace_back(
            path.lexically_relative(windowsFolder).string(),
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // In name order, whatever order the folder lists them in: the same saves
    // make the same list.
    std::sort(saves.files.begin(), saves.files.end());
    return saves;
}

void WriteSaveFiles(const std::string& windowsFolder, const SaveFiles& saves) {
    std::error_code ec;
    // Removal errors are ignored through ec. Removing everything first means a save absent from
    // the snapshot does not survive.
    for (const fs::path& path : SavePaths(windowsFolder)) fs::remove(path, ec);
    for (const auto& [name, bytes] : saves.files) {
        const fs::path path = fs::path(windowsFolder) / name;
        // Names may hold subfolders, so their parents are created first.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
}

}  // namespace kobri::routes
