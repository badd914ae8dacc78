// Go to definition, find references and the outline.
#include <filesystem>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "tools/lsp/features.h"
#include "tools/lsp/script_view.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// Spans the whole of the line, in UTF-16 units as the lines hold them. A line outside lines gets
// an empty range at column 0.
Range LineRange(const std::vector<std::u16string>& lines, int line) {
    const int length = line >= 0 && line < static_cast<int>(lines.size())
                           ? static_cast<int>(lines[static_cast<size_t>(line)].size())
                           : 0;
    return {{line, 0}, {line, length}};
}

// Covers the argument's text only; the colons around it are left out.
Range SpanRange(int line, const ArgumentSpan& span) {
    return {{line, static_cast<int>(span.start)}, {line, static_cast<int>(span.end)}};
}

// The file a name in a script leads to, found as the player finds it.
std::optional<std::string> FileOf(const Document& document, std::u16string_view name) {
    if (name.empty()) return std::nullopt;
    // Names are resolved against the game folder, or the script's own folder when there is none,
    // as NameFolderOf chooses.
    const std::string path = ResolvePath(NameFolderOf(document), Utf16ToUtf8(name));
    std::error_code ec;
    // A missing file, a folder and a filesystem error all give no file, because the error code is
    // swallowed.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    // The normalised form is the string that References compares with a document's path.
    return fs::path(path).lexically_normal().string();
}

// The uri of a script: the open document's own when it is open.
std::string UriOf(const Workspace& workspace, const std::string& path) {
    if (const Document* d = workspace.documents().FindPath(path)) return d->uri;
    return UriOfPath(path);
}

// Where <File Change to's target lands in the script it names.
std::optional<Location> ScriptTarget(const Workspace& workspace, const Document& document,
                                     std::u16string_view line) {
    // Argument 0 is the script's name and argument 1 is the jump target in that script.
    const std::optional<ArgumentSpan> nameSpan = ArgumentSpanOf(line, 0);
    if (!nameSpan) return std::nullopt;
    const std::optional<std::u16string> name = ArgumentText(nameSpan->text(line));
    // A name holding "%" is only known at run time, so it leads nowhere.
    const std::optional<std::string> path = name ? FileOf(document, *name) : std::nullopt;
    if (!path) return std::nullopt;
    Location location{UriOf(workspace, *path), {}};
    const std::optional<std::vector<std::u16string>> lines = workspace.LinesOf(*path);
    const std::optional<ArgumentSpan> targetSpan = ArgumentSpanOf(line, 1);
    const std::optional<double> target =
        targetSpan ? ArgumentNumber(targetSpan->text(line)) : std::nullopt;
    // When the target cannot be read or lands nowhere, the location still names the file, with its
    // range left as constructed.
    if (lines && target)
        if (const std::optional<int> landing = Destination(*lines, *target);
            landing && *landing >= 0)
            location.range = LineRange(*lines, *landing);
    return location;
}

// Where the jump argument at span of line lands in lines (the document's
// own, or the script a <File Change to names).
std::optional<int> Landing(const std::vector<std::u16string>& lines, check::ArgRole role,
                           std::u16string_view written) {
    // A target that is no plain number, or one holding "%", gives no landing.
    const std::optional<double> target = ArgumentNumber(written);
    if (!target) return std::nullopt;
    // 0 asks for no jump when the window is closed.
    if (role == check::ArgRole::CloseTarget && *target > -0.5 && *target < 0.5) return std::nullopt;
    return Destination(lines, *target);
}

// Every jump argument of lines that lands on the line `label` of those
// same lines.
void CollectJumps(const std::vector<std::u16string>& lines, int label, const std::string& uri,
                  Json& out) {
    // Each jump argument of each command line is checked. NewScriptTarget is skipped because it
    // lands in another script, not in these lines.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::u16string& line = lines[static_cast<size_t>(i)];
        const std::optional<CommandAt> command = CommandOf(line);
        if (!command) continue;
        for (int k = 0; k < static_cast<int>(command->entry->kinds.size()); ++k) {
            const std::optional<check::ArgRole> role = RoleOf(*command->entry, k);
            if (!role || !IsJumpRole(*role) || *role == check::ArgRole::NewScriptTarget) continue;
            const std::optional<ArgumentSpan> span = ArgumentSpanOf(line, k);
            // Comparing the optional with label is true only when a landing exists and equals
            // label.
            if (span && Landing(lines, *role, span->text(line)) == label)
                out.push_back(Location{uri, SpanRange(i, *span)});
        }
    }
}

}  // namespace

// The folder that names in a script are resolved against: the one GameFolderOf gives, else the
// script's own folder.
std::string NameFolderOf(const Document& document) {
    if (auto folder = GameFolderOf(document.path)) return *folder;
    return fs::path(document.path).parent_path().string();
}

// Returns JSON null whenever nothing can be found, which covers an unknown uri, a line outside the
// document, a non-command line or an argument without a role.
Json Definition(const Workspace& workspace, const TextDocumentPosition& at) {
    const Document* document = workspace.documents().Find(at.uri);
    if (!document || at.position.line < 0 ||
        at.position.line >= static_cast<int>(document->lines.size()))
        return nullptr;
    const std::u16string& line = document->lines[static_cast<size_t>(at.position.line)];
    const std::optional<CommandAt> command = CommandOf(line);
    if (!command) return nullptr;
    // A negative character is clamped to 0.
    const size_t offset = static_cast<size_t>(std::max(0, at.position.character));
    // The keyword's end is inclusive, so a cursor just after the keyword still counts as on it.
    const bool onKeyword = offset >= command->keywordStart && offset <= command->keywordEnd;
    const std::optional<ArgumentSpan> span = onKeyword ? std::nullopt : ArgumentAt(line, offset);
    const std::optional<check::ArgRole> role =
        span ? RoleOf(*command->entry, span->index) : std::nullopt;

    // Both the <File Change to keyword and its target argument open the named script at the line
    // the target lands on.
    if ((onKeyword && command->entry->keyword == u"<File Change to") ||
        role == check::ArgRole::NewScriptTarget) {
        if (auto location = ScriptTarget(workspace, *document, line)) return *location;
        return nullptr;
    }
    if (!role) return nullptr;
    // A file argument leads to the start of that file.
    if (IsFileRole(*role)) {
        const std::optional<std::u16string> name = ArgumentText(span->text(line));
        const std::optional<std::string> path = name ? FileOf(*document, *name) : std::nullopt;
        if (!path) return nullptr;
        return Location{UriOf(workspace, *path), {}};
    }
    if (IsJumpRole(*role)) {
        const std::optional<int> landing = Landing(document->lines, *role, span->text(line));
        // A landing outside the document's lines gives no definition.
        if (!landing || *landing < 0 || *landing >= static_cast<int>(document->lines.size()))
            return nullptr;
        return Location{document->uri, LineRange(document->lines, *landing)};
    }
    return nullptr;
}

// Collects, in order: the label line when includeDeclaration is set, then this document's own
// jumps to it, then <File Change to targets from the game folder's other .txt files. An empty
// array is returned when no label is meant.
Json References(const Workspace& workspace, const TextDocumentPosition& at,
                bool includeDeclaration) {
    Json out = Json::array();
    const Document* document = workspace.documents().Find(at.uri);
    if (!document || at.position.line < 0 ||
        at.position.line >= static_cast<int>(document->lines.size()))
        return out;
    const std::vector<std::u16string>& lines = document->lines;
    // The label line meant: the one under the cursor, else where the jump
    // under the cursor lands.
    int label = -1;
    if (LabelOfLine(lines, at.position.line)) {
        label = at.position.line;
    } else {
        const std::u16string& line = lines[static_cast<size_t>(at.position.line)];
        const std::optional<CommandAt> command = CommandOf(line);
        const std::optional<ArgumentSpan> span =
            command ? ArgumentAt(line, static_cast<size_t>(std::max(0, at.position.character)))
                    : std::nullopt;
        const std::optional<check::ArgRole> role =
            span ? RoleOf(*command->entry, span->index) : std::nullopt;
        // Jumps into another script are left out, since their landing is not in these lines.
        if (role && IsJumpRole(*role) && *role != check::ArgRole::NewScriptTarget)
            label = Landing(lines, *role, span->text(line)).value_or(-1);
    }
    if (label < 0) return out;
    if (includeDeclaration) out.push_back(Location{document->uri, LineRange(lines, label)});
    CollectJumps(lines, label, document->uri, out);

    // <File Change to lines of the game's other scripts that land there.
    const std::string folder = NameFolderOf(*document);
    std::error_code ec;
    // Only the folder's top level is read, and the first filesystem error ends the scan.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().lexically_normal().string();
        // The extension test ignores case, so ".TXT" is included too.
        if (!it->is_regular_file(ec) ||
            !EqualsIgnoringCase(it->path().extension().string(), ".txt"))
            continue;
        // Files that LinesOf cannot give are skipped.
        const std::optional<std::vector<std::u16string>> other = workspace.LinesOf(path);
        if (!other) continue;
        for (int i = 0; i < static_cast<int>(other->size()); ++i) {
            const std::u16string& line = (*other)[static_cast<size_t>(i)];
            const std::optional<CommandAt> command = CommandOf(line);
            if (!command || command->entry->keyword != u"<File Change to") continue;
            const std::optional<ArgumentSpan> name = ArgumentSpanOf(line, 0);
            const std::optional<ArgumentSpan> target = ArgumentSpanOf(line, 1);
            if (!name || !target) continue;
            const std::optional<std::u16string> written = ArgumentText(name->text(line));
            // Only lines whose name resolves to this very document count.
            if (!written || FileOf(*document, *written) != document->path) continue;
            // The target is measured against this document's lines, because that is the script it
            // jumps into.
            if (Landing(lines, check::ArgRole::NewScriptTarget, target->text(line)) == label)
                out.push_back(Location{UriOf(workspace, path), SpanRange(i, *target)});
        }
    }
    return out;
}

// Labels and loop starts are merged into line order. The stable sort keeps a label before a loop
// start on the same line, because labels are added first.
Json DocumentSymbols(const Document& document) {
    // SymbolKind: Key for labels, Event for loop starts.
    constexpr int kKey = 20, kEvent = 24;
    std::vector<std::pair<int, Json>> symbols;
    for (const Label& label : Labels(document.lines))
        symbols.emplace_back(
            label.line, Json{{"detail", "label " + Utf16ToUtf8(label.number)}, {"kind", kKey}});
    for (const int line : LoopStarts(document.lines))
        symbols.emplace_back(line, Json{{"detail", "loop"}, {"kind", kEvent}});
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& [line, symbol] : symbols) {
        // The symbol's name is the line's text without its leading blanks; a line that is all
        // blanks keeps its whole text.
        const std::u16string& text = document.lines[static_cast<size_t>(line)];
        const size_t first = text.find_first_not_of(u" \t");
        symbol["name"] = Utf16Json(first == std::u16string::npos ? text : text.substr(first));
        symbol["range"] = LineRange(document.lines, line);
        symbol["selectionRange"] = LineRange(document.lines, line);
        out.push_back(std::move(symbol));
    }
    return out;
}

}  // namespace kobri::lsp
