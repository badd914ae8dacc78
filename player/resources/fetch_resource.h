#pragma once
#include <cstdint>
#include <string>

namespace kobri {

class Player;

// WindowsFolder() + "/KOBRI.Dmy", the one temporary file every fetch writes.
std::string FetchTempFile(const Player& player);

// Copies the stored file name out of the own program file into the
// temporary file, undoing the disguise. "UnBinded#name" copies the loose
// file AppFolder/name instead. Throws ScriptError when the name is not
// stored or the archive is damaged, after leaving the temporary file empty.
void FetchResource(Player& player, const std::u16string& name);

// Offset of the stored file in the own program file, 0 when not stored;
// sets FoundEntrySize on success.
int64_t FindEntry(Player& player, const std::string& name);

// Copies size bytes at offset of the own program file into
// WindowsFolder()/tempName, undoing the disguise.
void ExtractEntry(Player& player, int64_t offset, int64_t size, const std::string& tempName);

}  // namespace kobri
