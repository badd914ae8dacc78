#pragma once
// The scripts as the server sees them: open documents with their unsaved
// text, the rest of a game from disk (GameFolderOf says which game), and
// the bytes the player would read from an open document once it is saved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/game_files/game_folder.h"
#include "tools/lsp/documents.h"

namespace kobri::lsp {

// A file's bytes, or none when it cannot be read or is larger than
// maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, size_t maxBytes);

// The bytes an open document stands for, for the checker: the file's own
// bytes while the editor's text is what they decode to (so bytes that are
// neither CP932 nor UTF-8 are checked as they are, never replaced); else the
// text in the file's encoding (UTF-8 for a new file or a UTF-8 one). In a
// CP932 file, lines the editor has not changed keep their bytes, and a
// changed line with a character CP932 lacks is written as UTF-8, which is
// what the checker then reports.
std::string ScriptBytes(std::u16string_view text, const std::optional<std::string>& disk);

class Workspace {
  public:
    explicit Workspace(const DocumentStore& documents) : documents_(documents) {}
    const DocumentStore& documents() const { return documents_; }
    // The lines of a script: the open document's, else the file's as the
    // player decodes them; none when it cannot be read.
    std::optional<std::vector<std::u16string>> LinesOf(const std::string& path) const;

  private:
    const DocumentStore& documents_;
};

// The largest script file read: far more than 5000 lines of text.
constexpr size_t kMaxScriptFileBytes = size_t{64} << 20;

}  // namespace kobri::lsp
