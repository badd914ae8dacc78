#include "player/resources/fetch_resource.h"

#include <fstream>

#include "archive/bound_format.h"
#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/game_files.h"

namespace kobri {

namespace {

// Reads the index block once per run. Returns false when the program file
// carries no usable archive; the index then stays empty.
bool ReadIndex(Player& player) {
    std::ifstream in(player.paths.ownProgramFile, std::ios::binary);
    if (!in) return false;
    const int64_t scanStart = ScanStartFor(player.paths.playerImageSize);
    in.seekg(scanStart < 0 ? 0 : scanStart);
    // The marker lies a few bytes after the scan start in every file the
    // binder writes; reading in chunks keeps a damaged file from costing a
    // byte-by-byte pass.
    std::string window;
    int64_t windowStart = scanStart < 0 ? 0 : scanStart;
    char chunk[65536];
    int64_t markerEnd = -1;
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        window.append(chunk, static_cast<size_t>(got));
        const size_t found = window.find(kBeginMarker);
        if (found != std::string::npos) {
            markerEnd = windowStart + static_cast<int64_t>(found + kBeginMarker.size()) - 1;
            break;
        }
        const size_t keep = kBeginMarker.size() - 1;
        if (window.size() > keep) {
            windowStart += static_cast<int64_t>(window.size() - keep);
            window.erase(0, window.size() - keep);
        }
    }
    if (markerEnd < 0) return false;
    in.clear();
    in.seekg(markerEnd);
    std::string block(static_cast<size_t>(kIndexMaxLength), '\0');
    in.read(block.data(), kIndexMaxLength);
    block.resize(static_cast<size_t>(in.gcount()));
    const size_t end = block.find(kEndMarker);
    if (end == std::string::npos) return false;
    player.resources.IndexText = block;
    player.resources.DataStart =
        markerEnd + static_cast<int64_t>(end) + static_cast<int64_t>(kEndMarker.size());
    return true;
}

}  // namespace

std::string FetchTempFile(const Player& player) {
    return ResolvePath(player.WindowsFolder(), "KOBRI.Dmy");
}

int64_t FindEntry(Player& player, const std::string& name) {
    if (player.resources.IndexText.empty() && !ReadIndex(player)) return 0;
    const std::string& index = player.resources.IndexText;
    const double count = ReadNumber(Widen(IndexToken(index, 0)));
    if (!(count >= 0) || count > kIndexMaxLength) return 0;
    const int last = 3 * static_cast<int>(count) + 1;
    for (int t = 1; t <= last; ++t) {
        if (EqualsIgnoringCase(IndexToken(index, t), name)) {
            player.resources.FoundEntrySize = ReadNumber(Widen(IndexToken(index, t + 1)));
            return player.resources.DataStart +
                   static_cast<int64_t>(ReadNumber(Widen(IndexToken(index, t + 2))));
        }
    }
    return 0;
}

void ExtractEntry(Player& player, int64_t offset, int64_t size, const std::string& tempName) {
    std::ifstream in(player.paths.ownProgramFile, std::ios::binary);
    if (!in) throw ScriptError::FileNotFound(player.paths.ownProgramFile);
    in.seekg(0, std::ios::end);
    const int64_t fileSize = in.tellg();
    if (offset < 0 || size < 0 || offset > fileSize || size > fileSize - offset)
        throw ScriptError(ErrorKind::Io,
                          "ゲームのデータが壊れています。 (" + player.paths.ownProgramFile + ")");
    std::string data(static_cast<size_t>(size), '\0');
    in.seekg(offset);
    in.read(data.data(), size);
    if (in.gcount() != size)
        throw ScriptError(ErrorKind::Io,
                          "ゲームのデータが壊れています。 (" + player.paths.ownProgramFile + ")");
    DisguisePrefix(data);
    const std::string target = ResolvePath(player.WindowsFolder(), tempName);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw ScriptError(ErrorKind::Io, "一時ファイルを書き込めません。 (" + target + ")");
}

void FetchResource(Player& player, const std::u16string& name) {
    const std::string temp = FetchTempFile(player);
    if (name.rfind(u"UnBinded#", 0) == 0) {
        const std::string content = ReadWholeFile(LooseGamePath(player, name.substr(9)));
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out) throw ScriptError(ErrorKind::Io, "一時ファイルを書き込めません。 (" + temp + ")");
        return;
    }
    const std::string wanted = Utf16ToUtf8(name);
    const int64_t offset = FindEntry(player, wanted);
    if (offset == 0) {
        // The name is not stored (or the archive is damaged): the caller must
        // fail on an empty file rather than read stale or foreign bytes.
        std::ofstream(temp, std::ios::binary | std::ios::trunc);
        if (player.resources.IndexText.empty())
            throw ScriptError(ErrorKind::Io, "ゲームのデータが見つからないか壊れています。");
        throw ScriptError::FileNotFound(wanted);
    }
    ExtractEntry(player, offset, static_cast<int64_t>(player.resources.FoundEntrySize),
                 "KOBRI.Dmy");
}

}  // namespace kobri
