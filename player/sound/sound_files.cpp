/*
 * Gives music and effects their own copy of a fetched file, so a later fetch cannot overwrite what
 * is playing.
 */
#include "player/sound/sound_files.h"

#include "archive/archive_file.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/fetch_resource.h"
#include "player/resources/temp_files.h"

namespace kobri {

std::string FetchAndCopy(Player& player, const std::u16string& name, std::string_view copyName) {
    // Errors from the fetch pass through unchanged; only a failed copy becomes the write error
    // below.
    FetchResource(player, name);
    // Computed before the try block so that the error message can name the copy.
    const std::string target = TempFilePath(player, copyName);
    try {
        const FileHandle from = OpenForReading(FetchTempFile(player));
        const FileHandle to = CreateTempFile(player, copyName);
        CopyBytes(from, 0, to, 0, SizeOf(from));
    } catch (const ArchiveFileError&) {
        throw ScriptError(ErrorKind::Io, "一時ファイルを書き込めません。 (" + target + ")");
    }
    return target;
}

}  // namespace kobri
