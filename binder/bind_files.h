#pragma once
// The bind engine of the project build: its own checks, every step under
// the error dialog, a log line per step.

#include <string>
#include <vector>

#include "binder/build_view.h"

namespace kobri::binder {

// Writes outputPath from the list (paths counted from base), taking the
// player image from appFolder. list is reordered as the checks order it.
// Returns BuildDone: true only when the game was written completely.
bool BindFiles(std::vector<std::string>& list, const std::string& outputPath,
               const std::string& appFolder, const std::string& base, BuildView& view);

// The log lines of one stored file.
std::string ProgressLine(int k, int n);
std::string FileSizeLine(const std::string& path, int64_t size);

}  // namespace kobri::binder
