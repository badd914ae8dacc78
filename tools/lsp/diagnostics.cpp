/*
 * Runs the game checker over a game folder, feeding it the unsaved text of the documents open in
 * that folder, and turns each finding into a protocol diagnostic on its line. CheckOpenGame
 * collects the open scripts, runs the checker once, and converts each finding through Publish,
 * reading each file's lines only once. The results come back grouped by normalized path. Publish
 * keeps a finding's "did you mean" as a ready text edit when the written text is found on the
 * line. CodeActions later takes one path's list and offers those edits for a requested range.
 */
#include "tools/lsp/diagnostics.h"

#include <filesystem>

#include "platform/encoding.h"
#include "tools/check/script_check.h"
#include "tools/game_files/game_source.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// Whether path lies inside folder, and its name there as a script writes it.
std::optional<std::u16string> NameInGame(const std::string& folder, const std::string& path) {
    // lexically_relative is empty when no relative path exists, for example on another root, and
    // starts with ".." when path lies outside folder. For folder "/g" and path "/g/sub/a.txt" the
    // result is "sub/a.txt", with forward slashes on every platform.
    const fs::path relative = fs::path(path).lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return Utf8ToUtf16(relative.generic_string());
}

PublishedFinding Publish(const check::Finding& finding,
                         const std::optional<std::vector<std::u16string>>& lines) {
    PublishedFinding out;
    // A finding about a file as a whole (line 0) marks its first line.
    const int line = finding.line > 0 ? finding.line - 1 : 0;
    // Without the file's lines, or with a line past their end, the text is empty and the range
    // shrinks to the line's start.
    const std::u16string text = lines && line >= 0 && line < static_cast<int>(lines->size())
                                    ? (*lines)[static_cast<size_t>(line)]
                                    : std::u16string();
    Range range{{line, 0}, {line, static_cast<int>(text.size())}};
    if (finding.suggestion) {
        const std::u16string written = Utf8ToUtf16(finding.suggestion->written);
        // Only the first occurrence on the line is used. An empty or unfound written text gives no
        // fix and leaves the whole-line range.
        const size_t at = written.empty() ? std::u16string::npos : text.find(written);
        if (at != std::u16string::npos) {
            range = {{line, static_cast<int>(at)}, {line, static_cast<int>(at + written.size())}};
            out.fix = TextEdit{range, Utf8ToUtf16(finding.suggestion->meant)};
            out.fixTitle = "Replace \"" + finding.suggestion->written + "\" with \"" +
                           finding.suggestion->meant + "\"";
        }
    }
    out.diagnostic.range = range;
    // Every severity other than Error is shown as a warning.
    out.diagnostic.severity = finding.severity == check::Severity::Error
                                  ? DiagnosticSeverity::Error
                                  : DiagnosticSeverity::Warning;
    out.diagnostic.code = finding.kind;
    out.diagnostic.message = finding.message;
    return out;
}

}  // namespace

std::map<std::string, std::vector<PublishedFinding>> CheckOpenGame(const std::string& folder,
                                                                   const Workspace& workspace,
                                                                   check::GameChecker& checker) {
    const GameSource game = GameSource::Open(folder);
    std::vector<check::OpenScript> open;
    for (const auto& [uri, document] : workspace.documents().all()) {
        // Only documents with a local path whose game folder compares equal to folder as a string
        // are included; the rest are checked from disk or not at all.
        if (document.path.empty() || GameFolderOf(document.path) != folder) continue;
        const std::optional<std::u16string> name = NameInGame(folder, document.path);
        if (!name) continue;
        open.push_back(
            {*name, ScriptBytes(document.text, ReadFileBytes(document.path, kMaxScriptFileBytes))});
    }
    std::map<std::string, std::vector<PublishedFinding>> byPath;
    std::map<std::string, std::optional<std::vector<std::u16string>>> lines;
    for (const check::Finding& finding : checker.Check(game, open)) {
        // A loose file's FILE is the folder as given, joined with its name.
        const std::string path = fs::path(finding.file).lexically_normal().string();
        // Caches each path's lines, including a missing result, so many findings in one file read
        // it only once.
        if (!lines.contains(path)) lines[path] = workspace.LinesOf(path);
        byPath[path].push_back(Publish(finding, lines[path]));
    }
    return byPath;
}

Json CodeActions(const std::string& uri, const std::vector<PublishedFinding>& findings,
                 const Range& range) {
    Json actions = Json::array();
    for (const PublishedFinding& f : findings) {
        if (!f.fix) continue;
        const Range& at = f.diagnostic.range;
        if (at.end.line < range.start.line || at.start.line > range.end.line) continue;
        actions.push_back({{"title", f.fixTitle},
                           {"kind", "quickfix"},
                           {"isPreferred", true},
                           {"diagnostics", Json::array({f.diagnostic})},
                           {"edit", {{"changes", {{uri, Json::array({*f.fix})}}}}}});
    }
    return actions;
}

}  // namespace kobri::lsp
