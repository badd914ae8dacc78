/*
 * Resolves the file names that scripts give and reads the files. With BoundMode 1, GameFilePath
 * fetches the name into the fetch file and returns that file's path, which the next fetch
 * overwrites. Otherwise the name is resolved under AppFolder.
 */
#include "player/resources/game_files.h"

#include <fstream>
#include <sstream>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/fetch_resource.h"

namespace kobri {

std::string LooseGamePath(const Player& player, const std::u16string& name) {
    return ResolvePath(player.AppFolder(), Utf16ToUtf8(name));
}

std::string ReadWholeFile(const std::string& path) {
    // Checked before opening, so a folder or a missing name is reported as not found instead of
    // being read.
    if (!IsRegularFile(path)) throw ScriptError::FileNotFound(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError::FileNotFound(path);
    std::ostringstream content;
    content << in.rdbuf();
    // Only bad() counts as failure, so an empty file yields an empty string.
    if (in.bad()) throw ScriptError(ErrorKind::Io, "ファイルを読み込めません。 (" + path + ")");
    return content.str();
}

std::string GameFilePath(Player& player, const std::u16string& name) {
    if (player.startup.BoundMode == 1) {
        FetchResource(player, name);
        return FetchTempFile(player);
    }
    return LooseGamePath(player, name);
}

std::string ReadGameFile(Player& player, const std::u16string& name) {
    return ReadWholeFile(GameFilePath(player, name));
}

}  // namespace kobri
