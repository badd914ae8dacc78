/*
 * Converts between file URIs and local paths, splits UTF-16 text into lines, maps protocol
 * positions to text offsets, and keeps the open documents in a map keyed by URI. Open and Change
 * both rebuild a document's lines from its whole text after every edit, so lines always matches
 * text. Change turns a ranged edit into offsets with OffsetOf on the text as it was before the
 * edit. Find looks a document up by URI; FindPath scans every document for a matching local path.
 */
#include "tools/lsp/documents.h"

#include <cctype>
#include <filesystem>

namespace kobri::lsp {

namespace {

// Returns -1 for any character that is not a hex digit, which PathOfUri uses to leave a malformed
// escape as it is.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size()) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(uri[i])) != kScheme[i]) return std::nullopt;
    uri.remove_prefix(kScheme.size());
    // "file://host/path": only the local host is ours.
    const size_t slash = uri.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = uri.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    uri.remove_prefix(slash);
    std::string path;
    for (size_t i = 0; i < uri.size(); ++i) {
        // A "%" followed by two hex digits is decoded ("%20" becomes a space); any other "%" is
        // copied literally.
        if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 &&
            HexValue(uri[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else if (uri[i] == '?' || uri[i] == '#') {
            break;
        } else {
            path += uri[i];
        }
    }
    // A decoded NUL byte cannot be part of a path, so the URI is refused.
    if (path.find('\0') != std::string::npos) return std::nullopt;
    return std::filesystem::path(path).lexically_normal().string();
}

// Every byte outside letters, digits and "/-._~" is written as "%" with two uppercase hex digits:
// a space becomes "%20" and ":" becomes "%3A". Each byte of a multibyte UTF-8 character is escaped
// separately.
std::string UriOfPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[u >> 4];
            uri += kHex[u & 15];
        }
    }
    return uri;
}

// "a\r\nb\n" splits into "a", "b" and "". A CR LF pair counts as one line end, while "\n\r" counts
// as two.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(text[i])) continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // The text after the last line end is a line of its own, an empty one
    // too: the editor puts the cursor there.
    lines.emplace_back(text.substr(start));
    return lines;
}

// Walks over the line ends one line at a time. If the text ends before the requested line, the
// text's length is returned. The character count is clamped at the line's end, and a negative
// count becomes 0: in "ab\ncd", position {1, 5} gives offset 5.
size_t OffsetOf(std::u16string_view text, Position position) {
    size_t offset = 0;
    for (int line = 0; line < position.line; ++line) {
        while (offset < text.size() && !IsLineEnd(text[offset])) ++offset;
        if (offset == text.size()) return offset;
        if (text[offset] == u'\r' && offset + 1 < text.size() && text[offset + 1] == u'\n')
            ++offset;
        ++offset;
    }
    const size_t lineStart = offset;
    while (offset < text.size() && !IsLineEnd(text[offset])) ++offset;
    const size_t character = position.character < 0 ? 0 : static_cast<size_t>(position.character);
    return std::min(offset, lineStart + character);
}

// Opening a URI that is already open replaces its entry entirely.
void DocumentStore::Open(const std::string& uri, int version, std::u16string text) {
    Document& d = documents_[uri];
    d.uri = uri;
    d.path = PathOfUri(uri).value_or(std::string());
    d.version = version;
    d.text = std::move(text);
    d.lines = SplitLines(d.text);
}

bool DocumentStore::Change(const std::string& uri, int version, const std::optional<Range>& range,
                           std::u16string_view text) {
    const auto it = documents_.find(uri);
    if (it == documents_.end()) return false;
    Document& d = it->second;
    d.version = version;
    if (!range) {
        d.text.assign(text);
    } else {
        // Both offsets are taken from the text before the replacement. A reversed range is swapped
        // rather than refused.
        size_t start = OffsetOf(d.text, range->start);
        size_t end = OffsetOf(d.text, range->end);
        if (end < start) std::swap(start, end);
        d.text.replace(start, end - start, text);
    }
    d.lines = SplitLines(d.text);
    return true;
}

bool DocumentStore::Close(const std::string& uri) {
    return documents_.erase(uri) > 0;
}

const Document* DocumentStore::Find(const std::string& uri) const {
    const auto it = documents_.find(uri);
    return it == documents_.end() ? nullptr : &it->second;
}

// A linear scan that returns the first match in URI order. A document without a local path never
// matches, even when the path asked for is empty.
const Document* DocumentStore::FindPath(const std::string& path) const {
    for (const auto& [uri, d] : documents_)
        if (!d.path.empty() && d.path == path) return &d;
    return nullptr;
}

}  // namespace kobri::lsp
