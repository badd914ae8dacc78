/*
 * Finds a named resource in the archive carried by the own program file and copies its bytes into
 * the run's fetch file, or copies a loose file there for names marked UnBinded#. FindEntry reads
 * the index once into ResourceState and looks names up in it. FetchResource turns that answer into
 * an error, or into an offset and size that ExtractEntry copies. Most failure paths empty the
 * fetch file before throwing.
 */
#include "player/resources/fetch_resource.h"

#include <cerrno>
#include <cmath>
#include <fstream>

#include "archive/archive_file.h"
#include "archive/bound_format.h"
#include "archive/index_reader.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/game_files.h"
#include "player/resources/temp_files.h"

namespace kobri {

namespace {

ScriptError Damaged(const Player& player) {
    return ScriptError(ErrorKind::Io,
                       "ゲームのデータが壊れています。 (" + player.paths.ownProgramFile + ")");
}

// Reads the index block once per run, whatever it finds.
void LookForIndex(Player& player) {
    ResourceState& resources = player.resources;
    resources.indexLookedFor = true;
    std::ifstream in(player.paths.ownProgramFile, std::ios::binary);
    // An unopenable file leaves IndexText empty, and indexLookedFor is already true, so it is not
    // tried again.
    if (!in) return;
    IndexRead read = ReadIndexBlock(in, ScanStartFor(player.paths.playerImageSize));
    // Only a missing end marker counts as damage; any other problem leaves IndexText empty and
    // archiveDamaged false, which FetchResource reports as no game data.
    resources.archiveDamaged = read.problem == IndexProblem::NoEndMarker;
    if (read.problem != IndexProblem::None) return;
    resources.IndexText = std::move(read.block.text);
    resources.DataStart = read.block.dataStart;
}

// Empties the temporary file, so that a caller that goes on after a failed
// fetch reads nothing rather than the previous resource.
void EmptyTempFile(const Player& player, std::string_view name) {
    try {
        CreateTempFile(player, name);
    } catch (const ArchiveFileError&) {
        // Then there is nothing it could read either.
    }
}

bool IsWholeNumber(double value) {
    // Accepts only finite, non-negative whole values below 9.0e15, where a double still holds
    // every integer exactly, so the int64_t casts are exact; 12.5, -1 and NaN fail.
    return std::isfinite(value) && value >= 0 && value == std::floor(value) && value < 9.0e15;
}

}  // namespace

std::string FetchTempFile(const Player& player) {
    return TempFilePath(player, kFetchTempName);
}

double FindEntry(Player& player, const std::string& name) {
    if (!player.resources.indexLookedFor) LookForIndex(player);
    // Cleared before the empty-index return, so a flag left by an earlier lookup cannot turn a
    // later miss into a damage report.
    player.resources.lastLookupDamaged = false;
    if (player.resources.IndexText.empty()) return 0;
    const EntryLookup lookup =
        LookUpEntry(player.resources.IndexText, player.resources.DataStart, name);
    player.resources.lastLookupDamaged = lookup.damaged;
    // A position of 0 doubles as the not-found answer.
    if (!lookup.found) return 0;
    player.resources.FoundEntrySize = lookup.size;
    return lookup.position;
}

void ExtractEntry(Player& player, int64_t offset, int64_t size, const std::string& tempName) {
    try {
        const FileHandle own = OpenForReading(player.paths.ownProgramFile);
        // The size is compared with the bytes left after offset rather than summed with it, so
        // offset + size cannot overflow; with 1000 bytes, offset 900 and size 200, 200 > 100
        // fails.
        if (offset < 0 || size < 0 || offset > SizeOf(own) || size > SizeOf(own) - offset)
            throw Damaged(player);
        const FileHandle out = CreateTempFile(player, tempName);
        CopyStoredBytes(own, offset, out, 0, size);
    } catch (const ArchiveFileError& e) {
        EmptyTempFile(player, tempName);
        // A read or write failure becomes a ScriptError of kind Io with the same message.
        throw ScriptError(ErrorKind::Io, e.what());
    }
}

void FetchResource(Player& player, const std::u16string& name) {
    // rfind from position 0 matches the prefix only at the start of the name.
    if (name.rfind(u"UnBinded#", 0) == 0) {
        // substr(9) drops the nine characters of the prefix.
        const std::string loose = LooseGamePath(player, name.substr(9));
        try {
            const FileHandle from = OpenForReading(loose);
            const FileHandle to = CreateTempFile(player, kFetchTempName);
            CopyBytes(from, 0, to, 0, SizeOf(from));
        } catch (const ArchiveFileError& e) {
            EmptyTempFile(player, kFetchTempName);
            // After a failed copy, a name that is not a regular file is reported as not found,
            // anything else as an Io error.
            if (!IsRegularFile(loose)) throw ScriptError::FileNotFound(loose);
            throw ScriptError(ErrorKind::Io, e.what());
        }
        return;
    }
    const std::string wanted = Utf16ToUtf8(name);
    const double position = FindEntry(player, wanted);
    // The checks run in order: no index and no damage means no game data at all, damage in the
    // archive or in this lookup means a damaged archive, and otherwise the name is simply not
    // stored.
    if (position == 0) {
        EmptyTempFile(player, kFetchTempName);
        if (player.resources.IndexText.empty() && !player.resources.archiveDamaged)
            throw ScriptError(ErrorKind::Io,
                              "ゲームのデータが見つかりません。 (" +
                                  player.paths.ownProgramFile + ")");
        if (player.resources.archiveDamaged || player.resources.lastLookupDamaged)
            throw Damaged(player);
        throw ScriptError::FileNotFound(wanted);
    }
    const double size = player.resources.FoundEntrySize;
    // The index gives position and size as doubles, so both are checked before the casts below.
    if (!IsWholeNumber(position) || !IsWholeNumber(size)) {
        EmptyTempFile(player, kFetchTempName);
        throw Damaged(player);
    }
    ExtractEntry(player, static_cast<int64_t>(position), static_cast<int64_t>(size),
                 std::string(kFetchTempName));
}

}  // namespace kobri
