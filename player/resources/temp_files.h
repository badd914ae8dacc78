#pragma once
// A run's temporary files: the fetch file every stored resource is copied
// into, and the copies music and sound effects play from. They keep their
// fixed names in the run's own folder (ResourcePaths::tempFolder, made by
// RunFolder), so that runs sharing a Windows folder never meet.

#include <string>
#include <string_view>

#include "archive/archive_file.h"

namespace kobri {

class Player;

inline constexpr std::string_view kFetchTempName = "KOBRI.Dmy";
inline constexpr std::string_view kMusicCopyName = "kobri.mid";
inline constexpr std::string_view kEffectCopyName = "kobri.wav";

// Where the run keeps the temporary file of this name.
std::string TempFilePath(const Player& player, std::string_view name);

// Creates the temporary file afresh, empty, for writing: whatever lay at
// its name is replaced, never written through. Throws ArchiveFileError.
FileHandle CreateTempFile(const Player& player, std::string_view name);

// Deletes one temporary file; a missing one is no failure.
void DeleteTempFile(const Player& player, std::string_view name);

// Deletes every temporary file of the run and its folder.
void RemoveTempFiles(const Player& player);

}  // namespace kobri
