// <Save and <Load: the flag tables in a save file in the Windows folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/save_file.h"
#include "player/engine/script_error.h"

namespace kobri {

namespace {

// Saves of every game share the Windows folder, so a save name may reach a
// sub-folder of it but never leave it: a name that starts at a root or a
// drive, or that climbs with "..", could overwrite any file the player may
// write. A ":" has no place in a Windows file name except after a drive.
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

// Writes the whole file beside its old version, flushes it to the disk and
// only then puts it in the old one's place. A failure at any step (a full
// disk, a missing folder, a crash) leaves the old save as it was and no
// half-written file under its name.
void WriteFileSafely(const std::string& path, const std::string& bytes) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    std::string temp = folder + "/.kobri-save-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) throw WriteError(path, errno);

    int error = 0;
    for (size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
    }
    // Keep the permissions of the save being replaced; a new save gets the
    // usual ones instead of the owner-only ones of a temporary file.
    struct stat old;
    const mode_t mode =
        stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0644;
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        throw WriteError(path, error);
    }
    // Make the new name itself durable; the save is complete either way.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

std::optional<std::string> ReadFileIfPresent(const std::string& path) {
    if (!IsRegularFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A read that fails part-way keeps what it got: those values still load.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void CmdSave(Player& player, const CommandArgs& a) {
    const std::u16string& name = a.text[0];
    if (!IsNameInsideSaveFolder(name)) throw RefusedName(name);
    WriteFileSafely(SavePath(player, name), FormatSaveFile(player.flags));
}

// A load never shows a message: a missing or refused file changes nothing,
// and a damaged one loads as far as it can be read.
void CmdLoad(Player& player, const CommandArgs& a) {
    const std::u16string& name = a.text[0];
    if (!IsNameInsideSaveFolder(name)) return;
    if (const std::optional<std::string> bytes = ReadFileIfPresent(SavePath(player, name)))
        ReadSaveFile(*bytes, player.flags);
}

}  // namespace kobri
