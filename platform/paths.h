#pragma once
// Windows-style paths on a Linux file system: "\" separates folders, and a
// name whose exact path does not exist is found again without regard to
// letter case, one component at a time.

#include <string>
#include <string_view>

namespace kobri {

// The folder of the running program (no trailing slash).
std::string RunningProgramFolder();
// The running program file itself.
std::string RunningProgramFile();
// $KOBRI_WINDOWS_DIR, else $XDG_DATA_HOME/kobri, else ~/.local/share/kobri;
// created when missing. Every game shares it: it holds the instance locks
// and the folders of the games' own.
std::string DefaultWindowsFolder();

// Where one game's saves and temporary files go (its Windows folder): with
// $KOBRI_WINDOWS_DIR set, that folder as it is, for every game; otherwise
// a folder of the game's own, named after it, in DefaultWindowsFolder()
// (created when missing). sharedSaves is then that folder above, where
// every game kept its saves before each had its own; empty when there is
// none. A game without a usable name uses the shared folder itself.
struct GameFolders {
    std::string windows;
    std::string sharedSaves;
};
GameFolders GameWindowsFolders(const std::string& gameName);

// Joins base with a relative Windows-style name and resolves every component
// that does not exist exactly by a case-insensitive match in its folder.
// Components without any match are kept as written.
std::string ResolvePath(const std::string& base, std::string_view windowsName);

// File-name comparison as on Windows: ASCII letters without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

bool FileExists(const std::string& path);
bool IsRegularFile(const std::string& path);

}  // namespace kobri
