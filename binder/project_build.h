#pragma once
// The project build: copy the listed files into the work folder under their
// bare names, bind the copies, empty the work folder again. Also the super
// compile, which writes a project file from the main window's list first.

#include <string>
#include <vector>

#include "binder/build_view.h"

namespace kobri::binder {

struct BinderPlace {
    std::string appFolder;   // where KOBRI.lib lies
    std::string baseFolder;  // what relative paths of a project count from
    std::string workFolder;  // the copies of the listed files
    // A listed file that is not found from baseFolder is looked for from
    // the project file's folder too.
    bool projectFolderToo = false;
};

// The binder's own arrangement: everything counts from its folder, the
// copies go to its "BindTemp" folder (to "BindTemp" in the user's Windows
// folder when the binder's folder cannot be written). A project written with
// paths relative to itself (as the demo's is) still finds its files.
BinderPlace PlaceOfBinder(const std::string& appFolder);

// Runs a project build; returns BuildDone.
bool BuildFromProject(const std::string& projectPath, const BinderPlace& place, BuildView& view);

// Writes "untitled.kpr" beside the first script from the list and the
// output name, then builds it. Returns BuildDone (false when nothing ran).
bool SuperCompile(const std::vector<std::string>& list, const std::string& outputName,
                  const BinderPlace& place, BuildView& view);

}  // namespace kobri::binder
