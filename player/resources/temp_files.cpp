/*
 * Places the run's temporary files by fixed name in ResourcePaths::tempFolder and creates and
 * deletes them. CreateTempFile turns a failed creation into an ArchiveFileError that carries the
 * path and errno.
 */
#include "player/resources/temp_files.h"

#include <unistd.h>

#include <cerrno>

#include "platform/run_folder.h"
#include "player/engine/player.h"

namespace kobri {

std::string TempFilePath(const Player& player, std::string_view name) {
    return player.paths.tempFolder + "/" + std::string(name);
}

FileHandle CreateTempFile(const Player& player, std::string_view name) {
    const std::string path = TempFilePath(player, name);
    const int fd = CreateFreshFile(player.paths.tempFolder, std::string(name));
    // errno is read straight after CreateFreshFile fails, before anything else can change it.
    if (fd < 0) throw ArchiveFileError::FromErrno(path, errno);
    return FileHandle(fd, path);
}

void DeleteTempFile(const Player& player, std::string_view name) {
    // With an empty tempFolder the path would be "/KOBRI.Dmy" at the root, so nothing is deleted;
    // the unlink result is ignored.
    if (!player.paths.tempFolder.empty()) unlink(TempFilePath(player, name).c_str());
}

void RemoveTempFiles(const Player& player) {
    RemoveRunFolder(player.paths.tempFolder);
}

}  // namespace kobri
