// Completion: keywords after "<", file names where an argument names a
// file, label numbers where it is a jump target.
#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "player/engine/command_table.h"
#include "tools/lsp/features.h"
#include "tools/lsp/keyword_docs.h"
#include "tools/lsp/script_view.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// CompletionItemKind values.
constexpr int kFile = 17, kKeyword = 14, kReference = 18, kValue = 12;

// Wraps text as a protocol MarkupContent of kind markdown, used for a keyword's documentation.
Json Markdown(const std::string& text) {
    return Json{{"kind", "markdown"}, {"value", text}};
}

// "<SetFlag:${1:index}:${2:value}:>" from "<SetFlag:index:value:>".
std::string Snippet(const std::string& syntax) {
    // Each text between two colons becomes a numbered placeholder. The text after the last colon
    // is copied unchanged, and a syntax without a colon is returned as it is.
    std::string out;
    int field = 0;
    size_t start = 0;
    // Traced for "<SetFlag:index:value:>": "<SetFlag:" is copied, then "${1:index}", then ":" and
    // "${2:value}", then ":" with no later colon, which ends the loop; the final ">" is copied
    // after it.
    for (size_t colon = syntax.find(':'); colon != std::string::npos;
         colon = syntax.find(':', start)) {
        out += syntax.substr(start, colon + 1 - start);
        start = colon + 1;
        const size_t next = syntax.find(':', start);
        if (next == std::string::npos) break;
        out += "${" + std::to_string(++field) + ":" + syntax.substr(start, next - start) + "}";
        start = next;
    }
    out += syntax.substr(start);
    return out;
}

// The keyword being written runs from its "<" over the letters after the
// cursor too; what follows it (its ":" or ">") is kept.
Json KeywordItems(int line, std::u16string_view text, size_t from, size_t cursor,
                  const CompletionOptions& options) {
    // Extends the replaced span over the letters after the cursor: with the cursor after "<Se" in
    // "<SetFlag:", the range covers all of "<SetFlag".
    size_t to = cursor;
    while (to < text.size() &&
           ((text[to] >= u'a' && text[to] <= u'z') || (text[to] >= u'A' && text[to] <= u'Z')))
        ++to;
    const bool argumentsFollow = to < text.size() && text[to] == u':';
    const bool closeFollows = to < text.size() && text[to] == u'>';
    Json items = Json::array();
    // The range starts at the "<" itself, so the inserted text replaces the "<" and all the
    // letters after it.
    const Range range{{line, static_cast<int>(from)}, {line, static_cast<int>(to)}};
    for (const CommandEntry& entry : CommandTable()) {
        const std::string keyword = Utf16ToUtf8(entry.keyword);
        const auto doc = BuiltInKeywordDocs().find(keyword);
        // Without documentation, both the detail and the snippet source fall back to the bare
        // keyword.
        const std::string syntax = doc != BuiltInKeywordDocs().end() ? doc->second.syntax : keyword;
        Json item{{"label", keyword}, {"kind", kKeyword}, {"detail", syntax}};
        if (doc != BuiltInKeywordDocs().end())
            item["documentation"] = Markdown(doc->second.description);
        std::string newText;
        // The command takes no arguments. If a ">" already follows and the keyword ends in ">",
        // the keyword is inserted without its last character so the line keeps a single ">".
        if (entry.kinds.empty()) {
            newText = closeFollows && keyword.back() == '>' ? keyword.substr(0, keyword.size() - 1)
                                                            : keyword;
        } else if (argumentsFollow) {
            newText = keyword;
        } else if (options.snippets) {
            newText = Snippet(syntax);
            // A text format of 2 marks newText as a snippet, with ${n:name} placeholders for the
            // client to fill in.
            item["insertTextFormat"] = 2;
        } else {
            // Without snippet support, the first ":" is added so the writer can type the first
            // argument straight away.
            newText = keyword + ":";
        }
        item["textEdit"] = {{"range", range}, {"newText", newText}};
        item["filterText"] = keyword;
        items.push_back(std::move(item));
    }
    return items;
}

// The comparison ignores case, so "A.PNG" matches ".png". A name without an extension matches none
// of the listed ones.
bool HasExtension(const std::string& name, std::initializer_list<const char*> extensions) {
    const std::string extension = fs::path(name).extension().string();
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const char* e) { return EqualsIgnoringCase(extension, e); });
}

// A role that is not listed here admits no file.
bool FitsRole(const std::string& name, check::ArgRole role) {
    using R = check::ArgRole;
    switch (role) {
        case R::Script:
            return HasExtension(name, {".txt"});
        case R::Picture:
        case R::SpriteSheet:
            return HasExtension(name, {".bmp", ".png", ".jpg", ".jpeg", ".gif"});
        case R::Music:
            return HasExtension(name, {".mid", ".midi", ".wav", ".ogg", ".mp3"});
        case R::Sound:
            return HasExtension(name, {".wav"});
        default:
            return false;
    }
}

// Lists only the top level of the document's name folder. Because errors go to ec, a missing
// folder or a failed step ends the listing quietly with whatever names were gathered so far. The
// set sorts the names and drops duplicates.
Json FileItems(const Document& document, check::ArgRole role, const Range& range) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(NameFolderOf(document), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && FitsRole(name, role)) names.insert(name);
    }
    // Music also accepts the word STOP, which is offered as a value rather than a file.
    if (role == check::ArgRole::Music) names.insert("STOP");
    Json items = Json::array();
    for (const std::string& name : names)
        items.push_back({{"label", name},
                         {"kind", name == "STOP" ? kValue : kFile},
                         {"textEdit", {{"range", range}, {"newText", name}}}});
    return items;
}

// One item per label number, with the line the jump lands on (the last
// line that answers it).
Json LabelItems(const std::vector<std::u16string>& lines, const Range& range) {
    Json items = Json::array();
    std::set<std::u16string> seen;
    for (const Label& label : Labels(lines)) {
        if (!seen.insert(label.number).second) continue;
        const std::string number = Utf16ToUtf8(label.number);
        const std::optional<int> landing =
            Destination(lines, ArgumentNumber(label.number).value_or(0));
        const int line = landing.value_or(label.line);
        items.push_back({{"label", number},
                         {"kind", kReference},
                         {"detail", "line " + std::to_string(line + 1) + ": " +
                                        Utf16ToUtf8(lines[static_cast<size_t>(line)])},
                         {"textEdit", {{"range", range}, {"newText", number}}}});
    }
    return items;
}

}  // namespace

// Returns an empty list for an unknown document or a line outside it. The cursor is clamped to the
// range 0 to the line's length.
Json Completion(const Workspace& workspace, const TextDocumentPosition& at,
                const CompletionOptions& options) {
    Json none = Json::array();
    const Document* document = workspace.documents().Find(at.uri);
    if (!document || at.position.line < 0 ||
        at.position.line >= static_cast<int>(document->lines.size()))
        return none;
    const int lineIndex = at.position.line;
    const std::u16string& line = document->lines[static_cast<size_t>(lineIndex)];
    const size_t cursor =
        std::min(static_cast<size_t>(std::max(0, at.position.character)), line.size());

    // Inside an argument of a command already written before the cursor.
    if (const std::optional<CommandAt> command = CommandOf(line);
        command && command->keywordEnd <= cursor) {
        if (const std::optional<ArgumentSpan> span = ArgumentAt(line, cursor)) {
            const Range range{{lineIndex, static_cast<int>(span->start)},
                              {lineIndex, static_cast<int>(span->end)}};
            const std::optional<check::ArgRole> role = RoleOf(*command->entry, span->index);
            if (role && IsFileRole(*role)) return FileItems(*document, *role, range);
            // This target is a label in another script, named by the command's first argument.
            // That name is resolved against the name folder and normalized so the path matches the
            // workspace's keys. If the script cannot be read, the list is empty.
            if (role == check::ArgRole::NewScriptTarget) {
                const std::optional<ArgumentSpan> nameSpan = ArgumentSpanOf(line, 0);
                const std::optional<std::u16string> name =
                    nameSpan ? ArgumentText(nameSpan->text(line)) : std::nullopt;
                if (!name) return none;
                const std::string path = ResolvePath(NameFolderOf(*document), Utf16ToUtf8(*name));
                const std::optional<std::vector<std::u16string>> lines =
                    workspace.LinesOf(fs::path(path).lexically_normal().string());
                return lines ? LabelItems(*lines, range) : none;
            }
            if (role && IsJumpRole(*role)) return LabelItems(document->lines, range);
            // An argument with any other role offers nothing, and the keyword search is not tried
            // either.
            return none;
        }
    }

    // A keyword being written: "<" and what follows it, up to the cursor.
    const size_t open = line.rfind(u'<', cursor == 0 ? 0 : cursor - 1);
    if (cursor == 0 || open == std::u16string::npos) return none;
    const std::u16string_view typed = std::u16string_view(line).substr(open, cursor - open);
    // A ":" or ">" between the "<" and the cursor means the keyword is already finished. For "<Se"
    // with the cursor at 3, the typed text is "<Se" and keywords are offered.
    if (typed.find_first_of(u":>") != std::u16string_view::npos) return none;
    return KeywordItems(lineIndex, line, open, cursor, options);
}

}  // namespace kobri::lsp
