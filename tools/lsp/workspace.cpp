/*
 * Reads scripts from disk and turns an editor's text back into the bytes the player would load.
 * ByteLines splits raw bytes at line breaks; ScriptBytes uses it to keep the unchanged lines of a
 * CP932 file byte for byte. LinesOf prefers an open document's lines over the file on disk.
 */
#include "tools/lsp/workspace.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/encoding.h"
#include "player/engine/script_store.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// Lines of raw bytes, split as the script loader splits them; CP932 and
// UTF-8 never use CR or LF inside a character.
std::vector<std::string_view> ByteLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        // A CR followed by LF is one break, and a lone CR or LF is one break each; for example
        // "a\r\nb\n" gives "a", "b" and a final empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable file from throwing; any of these cases
    // gives none.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    // The size is checked before reading, so an oversized file is never loaded.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ScriptBytes(std::u16string_view text, const std::optional<std::string>& disk) {
    // Text that still decodes from the file's bytes returns those bytes unchanged.
    if (disk && DecodeText(*disk) == text) return *disk;
    // Disk bytes that are not valid UTF-8 are taken as CP932; with no file on disk, the text is
    // written as UTF-8.
    const bool cp932 = disk && !IsValidUtf8(*disk);
    const std::vector<std::u16string> lines = SplitLines(text);
    if (!cp932) {
        // A UTF-8 file keeps its byte-order mark if it had one.
        const bool bom = disk && disk->rfind("\xEF\xBB\xBF", 0) == 0;
        return (bom ? "\xEF\xBB\xBF" : "") + Utf16ToUtf8(text);
    }
    const std::vector<std::string_view> old = ByteLines(*disk);
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) bytes += "\r\n";
        // Lines are compared by position, so after an inserted line the later lines are re-encoded
        // rather than copied.
        if (i < old.size() && DecodeCp932(old[i]) == lines[i]) {
            bytes += old[i];
        } else if (const std::optional<std::string> encoded = EncodeCp932(lines[i])) {
            bytes += *encoded;
        } else {
            bytes += Utf16ToUtf8(lines[i]);
        }
    }
    return bytes;
}

std::optional<std::vector<std::u16string>> Workspace::LinesOf(const std::string& path) const {
    // An open document's lines win over the file on disk.
    if (const Document* d = documents_.FindPath(path)) return d->lines;
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxScriptFileBytes);
    if (!bytes) return std::nullopt;
    return SplitScriptLines(*bytes);
}

}  // namespace kobri::lsp
