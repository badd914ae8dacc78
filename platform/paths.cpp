/*
 * Maps the Windows-style file names games use onto the Linux file system and picks the folders the
 * player works in. ResolvePath splits a name at either slash and keeps each component that exists
 * exactly, otherwise asking FindIgnoringCase for a same-named entry differing only in case. The
 * running program is found through /proc/self/exe. The shared data folder comes from the
 * environment, and GameWindowsFolders places a per-game folder inside it.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kobri {

// Differing lengths can never match, so they fail before any byte is compared. The cast to
// unsigned char keeps bytes above 127 from reaching tolower as negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

// Several names may differ from the component only in letter case (Linux
// keeps them apart, Windows would not): the first of them in byte order is
// taken, whatever order the folder lists them in, so the same file opens
// every time.
std::string FindIgnoringCase(const std::string& folder, const std::string& component) {
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return component;
    std::string found;
    while (dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Example: with "Save.dat" and "SAVE.DAT" both present, "SAVE.DAT" wins because 'A' (0x41)
        // sorts before 'a' (0x61).
        if (EqualsIgnoringCase(name, component) && (found.empty() || name < found)) found = name;
    }
    closedir(dir);
    // An unreadable folder or no match leaves the component as written, so a later open fails on
    // the name the game gave.
    return found.empty() ? component : found;
}

}  // namespace

std::string RunningProgramFile() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed read returns an empty string, which RunningProgramFolder turns into ".".
    return ec ? std::string() : p.string();
}

std::string RunningProgramFolder() {
    const std::string file = RunningProgramFile();
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/kobri" has its slash at 0, so its folder is "/" rather than an empty string.
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

namespace {

const char* NamedWindowsFolder() {
    const char* own = std::getenv("KOBRI_WINDOWS_DIR");
    // An empty variable counts as unset.
    return own && *own ? own : nullptr;
}

}  // namespace

std::string DefaultWindowsFolder() {
    std::string folder;
    if (const char* own = NamedWindowsFolder()) {
        folder = own;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::string(xdg) + "/kobri";
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : ".") + "/.local/share/kobri";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code ec;
    // A failed creation is ignored; the path is returned all the same.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

GameFolders GameWindowsFolders(const std::string& gameName) {
    GameFolders folders;
    folders.windows = DefaultWindowsFolder();
    // These names would reach outside the shared folder or into a nested path.
    const bool usable = !gameName.empty() && gameName != "." && gameName != ".." &&
                        gameName.find('/') == std::string::npos;
    // With KOBRI_WINDOWS_DIR set, sharedSaves stays empty.
    if (NamedWindowsFolder() || !usable) return folders;
    folders.sharedSaves = folders.windows;
    folders.windows += "/" + gameName;
    std::error_code ec;
    std::filesystem::create_directories(folders.windows, ec);
    return folders;
}

std::string ResolvePath(const std::string& base, std::string_view windowsName) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : windowsName) {
        if (c == '\\' || c == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);

    std::string path = base;
    for (const std::string& part : parts) {
        if (part.empty()) {
            // "a\\b" or a trailing separator: keep the separator so that a
            // name ending in "\" names a folder and fails to open as a file.
            if (path.empty() || path.back() != '/') path.push_back('/');
            continue;
        }
        std::string candidate =
            path.empty() || path.back() == '/' ? path + part : path + "/" + part;
        struct stat st;
        // "." and ".." are never looked up, and an exact match skips the folder scan.
        if (part == "." || part == ".." || stat(candidate.c_str(), &st) == 0) {
            path = candidate;
            continue;
        }
        // Example: base "/g", name "DATA\save.dat", folder holds "data": "/g/DATA" fails stat, the
        // scan yields "/g/data".
        const std::string folder = path.empty() ? "." : path;
        const std::string match = FindIgnoringCase(folder, part);
        path = path.empty() || path.back() == '/' ? path + match : path + "/" + match;
    }
    return path;
}

bool FileExists(const std::string& path) {
    struct stat st;
    // Also true for folders, unlike IsRegularFile.
    return stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace kobri
