#pragma once
// The saves a route has written (the ".dat" files of the Windows folder),
// kept with each choice point, so that every route that goes on from there
// finds the saves of its own past and none of another route's.

#include <string>
#include <utility>
#include <vector>

namespace kobri::routes {

struct SaveFiles {
    // Paths below the Windows folder, with their bytes, in path order.
    std::vector<std::pair<std::string, std::string>> files;
};

SaveFiles ReadSaveFiles(const std::string& windowsFolder);
// Makes the folder's saves those of the snapshot: others are removed.
void WriteSaveFiles(const std::string& windowsFolder, const SaveFiles& saves);

}  // namespace kobri::routes
