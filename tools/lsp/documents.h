#pragma once
// The documents an editor holds open: their text as the editor has it
// (UTF-16, since positions count UTF-16 code units), kept up to date by
// whole or ranged changes, and their lines as the script loader splits
// them (CR LF, CR or LF), which are also the protocol's lines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobri::lsp {

// A place in a document: 0-based line, and UTF-16 code units into it.
struct Position {
    int line = 0;
    int character = 0;
    bool operator==(const Position&) const = default;
};

struct Range {
    Position start;
    Position end;
    bool operator==(const Range&) const = default;
};

// The local path of a file: URI, percent escapes undone; none for other
// schemes.
std::optional<std::string> PathOfUri(std::string_view uri);
std::string UriOfPath(std::string_view path);

// Splits text into lines at CR LF, CR or LF; a last line without an end
// counts, and an empty text is one empty line (an editor shows line 1).
std::vector<std::u16string> SplitLines(std::u16string_view text);

struct Document {
    std::string uri;
    std::string path;  // empty when the URI names no local file
    int version = 0;
    std::u16string text;
    std::vector<std::u16string> lines;
};

class DocumentStore {
  public:
    void Open(const std::string& uri, int version, std::u16string text);
    // Replaces the range (or the whole text, without one); positions past
    // the end of a line or of the text mean that end. False when the
    // document is not open.
    bool Change(const std::string& uri, int version, const std::optional<Range>& range,
                std::u16string_view text);
    // False when the document was not open.
    bool Close(const std::string& uri);
    const Document* Find(const std::string& uri) const;
    const Document* FindPath(const std::string& path) const;
    const std::map<std::string, Document>& all() const { return documents_; }

  private:
    std::map<std::string, Document> documents_;
};

// The offset in text of a position, clamped to the line and the text.
size_t OffsetOf(std::u16string_view text, Position position);

}  // namespace kobri::lsp
