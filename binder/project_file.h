#pragma once
// Project files (".kpr"): the first line names the game program to write,
// every further non-empty line a file to bind, in binding order.

#include <string>
#include <string_view>
#include <vector>

namespace kobri::binder {

struct ProjectFile {
    std::string outputPath;          // line 1, as written
    std::vector<std::string> files;  // lines 2.., empty lines skipped
};

// Reads a project file's bytes: UTF-8 (a BOM is dropped) or, when they are
// not valid UTF-8, CP932; a line ends at CR LF, CR or LF. The texts come
// back as UTF-8, the form of file names here.
ProjectFile ParseProjectFile(std::string_view bytes);

// The text the super compile writes: the output name, then every list
// entry, each line ended by CR LF.
std::string ProjectFileText(const std::string& outputName, const std::vector<std::string>& list);

// An output name without a folder goes beside the project file.
std::string CompleteOutputPath(const std::string& projectPath, const std::string& outputLine);

}  // namespace kobri::binder
