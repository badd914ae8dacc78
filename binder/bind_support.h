#pragma once
// Pieces both bind engines share: the index of a list of files, and the
// guard that keeps an output from replacing one of its own inputs.

#include <optional>
#include <string>
#include <vector>

#include "archive/archive_file.h"

namespace kobri::binder {

// The index for the listed files (paths counted from base), each measured
// now, with the sizes it records: the files are stored with exactly these
// sizes, so the index stays true to the data even when a file changes
// meanwhile. Throws ArchiveFileError for a file that cannot be measured.
struct ListIndex {
    std::string text;
    std::vector<int64_t> sizes;
};
ListIndex IndexForFiles(const std::vector<std::string>& list, const std::string& base);

// The first of inputs (file-system paths) that the game written to
// outputPath would replace: the same file by device and inode, so that
// links and every spelling of a path count. None when nothing lies there.
std::optional<std::string> InputAtOutput(const std::string& outputPath,
                                         const std::vector<std::string>& inputs);

// The inputs of a build from a list: the player image, then the listed
// files (paths counted from base).
std::vector<std::string> BuildInputs(const std::string& imagePath,
                                     const std::vector<std::string>& list, const std::string& base);

// A failed file operation as a message: the path, then what went wrong.
std::string FailureText(const ArchiveFileError& error);

// Where the player image lies for a binder in appFolder.
std::string PlayerImagePath(const std::string& appFolder);

}  // namespace kobri::binder
