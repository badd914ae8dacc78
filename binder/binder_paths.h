#pragma once
// Path helpers of the binder. Lists and project files may separate folders
// with "\" or "/"; both count wherever the binder splits a path.

#include <string>
#include <string_view>

namespace kobri::binder {

// The text after the last separator; the whole text without one; empty
// when the path is empty or ends with a separator.
std::string FileNamePart(std::string_view path);

// The text up to and including the last separator; empty when there is
// none, and also when the path ends with one.
std::string FolderPart(std::string_view path);

// The game's first script: a name whose last 7 characters are "top.txt" in
// any letter case (so "desktop.txt" counts too).
bool IsTopFileName(std::string_view path);

// A path from a list or a project file, as a file-system path: absolute
// when it starts with a separator, else counted from base; components that
// do not exist exactly are found without regard to letter case.
std::string ResolveFrom(const std::string& base, std::string_view path);

}  // namespace kobri::binder
