// <Save and <Load: the flag tables in a save file in the Windows folder.
#include <cerrno>
#include <optional>

#include "platform/encoding.h"
#include "platform/line_reader.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/save_file.h"

namespace kobri {

namespace {

// A save name may reach a sub-folder of the save folder but never leave it:
// a name that starts at a root or a drive, or that climbs with "..", could
// overwrite any file the player may write (or another game's saves). A ":"
// has no place in a Windows file name except after a drive.
bool IsNameInsideSaveFolder(std::u16string_view name) {
    if (name.find_first_of(u":\0", 0, 2) != std::u16string_view::npos) return false;
    if (!name.empty() && (name[0] == u'\\' || name[0] == u'/')) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find_first_of(u"\\/", start);
        const std::u16string_view part = name.substr(start, end - start);
        if (part == u"..") return false;
        if (end == std::u16string_view::npos) return true;
        start = end + 1;
    }
}

std::string SavePath(const Player& player, const std::u16string& name) {
    return ResolvePath(player.WindowsFolder(), Utf16ToUtf8(name + u".dat"));
}

// Before each game had a save folder of its own, every game saved in the
// folder above. A save of a name the game's own folder lacks is looked for
// there too, so that no reader loses a save to the change.
std::string LoadPath(const Player& player, const std::u16string& name) {
    const std::string own = SavePath(player, name);
    if (player.paths.sharedSaveFolder.empty() || FileExists(own)) return own;
    return ResolvePath(player.paths.sharedSaveFolder, Utf16ToUtf8(name + u".dat"));
}

ScriptError RefusedName(const std::u16string& name) {
    return {ErrorKind::InvalidValue, "ファイル名が正しくありません。 (" + Utf16ToUtf8(name) + ")"};
}

ScriptError WriteError(const std::string& path, int error) {
    const char* what = "ファイルに書き込めません。";
    if (error == ENOENT || error == ENOTDIR) what = "パスが見つかりません。";
    if (error == EACCES || error == EPERM || error == EROFS) what = "書き込みできません。";
    if (error == ENOSPC || error == EDQUOT) what = "ディスクの空き容量が不足しています。";
    if (error == EISDIR) what = "同じ名前のフォルダーがあります。";
    return {ErrorKind::Io, std::string(what) + " (" + path + ")"};
}

// A failure at any step (a full disk, a missing folder, a crash) leaves the
// old save as it was and no half-written file under its name.
void WriteSave(const std::string& path, const std::string& bytes) {
    if (const int error = WriteFileSafely(path, bytes); error != 0) throw WriteError(path, error);
}

// A save is read only as far as its 200 lines go, however long the file.
std::optional<std::string> ReadSaveIfPresent(const std::string& path) {
    std::string bytes;
    // A read that fails part-way keeps what it got: those values still load.
    // So do the lines before one that never ends, as with any line that
    // cannot be read.
    if (ReadLeadingLines(path, kSaveLineCount, bytes) == LineReadStatus::CannotOpen)
        return std::nullopt;
    return bytes;
}

}  // namespace

void CmdSave(Player& player, const CommandArgs& a) {
    const std::u16string& name = a.text[0];
    if (!IsNameInsideSaveFolder(name)) throw RefusedName(name);
    WriteSave(SavePath(player, name), FormatSaveFile(player.flags));
}

// A load never shows a message: a missing or refused file changes nothing,
// and a damaged one loads as far as it can be read.
void CmdLoad(Player& player, const CommandArgs& a) {
    const std::u16string& name = a.text[0];
    if (!IsNameInsideSaveFolder(name)) return;
    if (const std::optional<std::string> bytes = ReadSaveIfPresent(LoadPath(player, name)))
        ReadSaveFile(*bytes, player.flags);
}

}  // namespace kobri
