#pragma once
// The bind engine of the project build: its own checks, every step under
// the error dialog, a log line per step.

#include <map>
#include <string>
#include <vector>

#include "binder/build_view.h"

namespace kobri::binder {

// What messages call the files of a list: the project build binds copies in
// its work folder, but an author knows the files the project lists. Copy
// path to listed file.
using ListedNames = std::map<std::string, std::string>;

// Writes outputPath from the list (paths counted from base), taking the
// player image from appFolder. list is reordered as the checks order it.
// Returns BuildDone: true only when the game was written completely. The
// game takes the output's name only then; until then an old game there
// stays as it was.
bool BindFiles(std::vector<std::string>& list, const std::string& outputPath,
               const std::string& appFolder, const std::string& base, BuildView& view,
               const ListedNames& listedAs = {});

// The log lines of one stored file.
std::string ProgressLine(int k, int n);
std::string FileSizeLine(const std::string& path, int64_t size);

}  // namespace kobri::binder
