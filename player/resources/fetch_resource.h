#pragma once
#include <cstdint>
#include <string>

namespace kobri {

class Player;

// The run's temporary file "KOBRI.Dmy" (temp_files.h), which every fetch
// writes afresh.
std::string FetchTempFile(const Player& player);

// Copies the stored file name out of the own program file into the
// temporary file, undoing the disguise. "UnBinded#name" copies the loose
// file AppFolder/name instead. Throws ScriptError naming the resource when
// it is not stored, or saying the archive is damaged; the temporary file is
// then left empty, so that no caller reads an earlier resource instead.
void FetchResource(Player& player, const std::u16string& name);

// Offset of the stored file in the own program file, 0 when not stored;
// sets FoundEntrySize on success. Reads the index on the first call of the
// run.
double FindEntry(Player& player, const std::string& name);

// Copies size bytes at offset of the own program file into the run's
// temporary file tempName, undoing the disguise.
void ExtractEntry(Player& player, int64_t offset, int64_t size, const std::string& tempName);

}  // namespace kobri
