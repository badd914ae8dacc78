// Hover: a keyword's syntax and description, where a jump lands, what a
// %...% reference stands for.
#include <filesystem>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "player/engine/script_state.h"
#include "player/engine/script_store.h"
#include "tools/lsp/features.h"
#include "tools/lsp/keyword_docs.h"
#include "tools/lsp/script_view.h"

namespace kobri::lsp {

namespace fs = std::filesystem;

namespace {

// Builds a hover with markdown contents and a range on one line, which the editor highlights.
Json MarkdownHover(const std::string& text, int line, size_t start, size_t end) {
    return Json{{"contents", {{"kind", "markdown"}, {"value", text}}},
                {"range", Range{{line, static_cast<int>(start)}, {line, static_cast<int>(end)}}}};
}

// A script line shown in Markdown: as code, backticks kept apart.
std::string Code(std::u16string_view text) {
    // A line that contains a backtick is fenced with double backticks and spaces so its own
    // backtick does not close the code: "a`b" becomes "`` a`b ``". An empty line is shown as words
    // instead of as empty code.
    std::string code = Utf16ToUtf8(text);
    const std::string fence = code.find('`') == std::string::npos ? "`" : "`` ";
    const std::string close = fence == "`" ? "`" : " ``";
    return code.empty() ? "(an empty line)" : fence + code + close;
}

std::string KeywordText(const CommandEntry& entry) {
    const std::string keyword = Utf16ToUtf8(entry.keyword);
    const auto doc = BuiltInKeywordDocs().find(keyword);
    // Without documentation, only the keyword is shown, in a kobri code block.
    if (doc == BuiltInKeywordDocs().end()) return "```kobri\n" + keyword + "\n```";
    return "```kobri\n" + doc->second.syntax + "\n```\n\n" + doc->second.description;
}

std::string LandingText(const std::vector<std::u16string>& lines, double target,
                        const std::string& where) {
    const std::string number = Utf16ToUtf8(PlainNumberText(target));
    const std::optional<int> landing = Destination(lines, target);
    if (target > kLastExecutableLine) {
        if (!landing)
            return "Label " + number + where +
                   ": **lands nowhere**. No line holds `//` and ends in `" +
                   Utf16ToUtf8(LabelKey(target)) + "`, so the jump does nothing.";
        return "Label " + number + where + ": lands on line " + std::to_string(*landing + 1) +
               ", " + Code(lines[static_cast<size_t>(*landing)]) +
               "; the next line to run is line " + std::to_string(*landing + 2) + ".";
    }
    // For a line index, no landing means overflow, and a landing below -1 means before the first
    // line. A landing whose following line is past the end runs out of the script. Otherwise the
    // line at landing + 1 runs next, shown counting from 1 as landing + 2.
    if (!landing) return "Line index " + number + ": the player stops with an overflow error.";
    if (*landing < -1)
        return "Line index " + number + where +
               ": before the first line, the player goes on at the first line.";
    if (*landing + 1 >= static_cast<int>(lines.size()))
        return "Line index " + number + where +
               ": past the last line, the player runs into the end of the script.";
    return "Line index " + number + where +
           " (lines count from 0 here): the next line to run is line " +
           std::to_string(*landing + 2) + ", " + Code(lines[static_cast<size_t>(*landing + 1)]) +
           ".";
}

// A negative index means the characters after the reference name did not give an index from 0 to
// 99.
std::string ReferenceText(const Reference& ref) {
    if (ref.name == u"Flag")
        return ref.index < 0
                   ? "names no numeric flag: the index is the two characters after `%Flag`, "
                     "and must be 0 to 99."
                   : "numeric flag " + std::to_string(ref.index) +
                         ", written as a number without a leading blank (5, 12.5, -3).";
    if (ref.name == u"StrFlag")
        return ref.index < 0 ? "names no string flag: the index is the two characters after "
                               "`%StrFlag`, and must be 0 to 99."
                             : "string flag " + std::to_string(ref.index) +
                                   ", inserted as it is (references in it are replaced too).";
    if (ref.name == u"MouseX" || ref.name == u"MouseY")
        return "the last mouse position over the game screen, in pixels (" +
               std::string(ref.name == u"MouseX" ? "x" : "y") + ").";
    if (ref.name == u"MouseButton")
        return "1 after a left click until it is cleared (`<Wait Mouse>`, `<ClearMouseBuffer>`), "
               "else 0.";
    // Any other name is described as a text-area edge, named by everything after the first four
    // characters of the reference name.
    return "the text area's " + Utf16ToUtf8(std::u16string_view(ref.name).substr(4)) +
           " edge, in pixels (`<SetTextArea`).";
}

}  // namespace

// Returns JSON null when there is nothing to show. A %...% reference is tried first, so it wins
// even inside an argument. The keyword span includes its end, so a cursor just after the keyword
// still shows its description.
Json Hover(const Workspace& workspace, const TextDocumentPosition& at) {
    const Document* document = workspace.documents().Find(at.uri);
    if (!document || at.position.line < 0 ||
        at.position.line >= static_cast<int>(document->lines.size()))
        return nullptr;
    const int lineIndex = at.position.line;
    const std::u16string& line = document->lines[static_cast<size_t>(lineIndex)];
    const size_t offset = static_cast<size_t>(std::max(0, at.position.character));

    if (const std::optional<Reference> ref = ReferenceAt(line, offset))
        return MarkdownHover(
            "`" + Utf16ToUtf8(std::u16string_view(line).substr(ref->start, ref->end - ref->start)) +
                "`: " + ReferenceText(*ref),
            lineIndex, ref->start, ref->end);

    const std::optional<CommandAt> command = CommandOf(line);
    if (!command) return nullptr;
    if (offset >= command->keywordStart && offset <= command->keywordEnd)
        return MarkdownHover(KeywordText(*command->entry), lineIndex, command->keywordStart,
                             command->keywordEnd);

    const std::optional<ArgumentSpan> span = ArgumentAt(line, offset);
    const std::optional<check::ArgRole> role =
        span ? RoleOf(*command->entry, span->index) : std::nullopt;
    if (!role || !IsJumpRole(*role)) return nullptr;
    const std::u16string_view written = span->text(line);
    const std::optional<double> target = ArgumentNumber(written);
    // An argument that is not a number is a variable, which can be resolved only when the line
    // runs.
    if (!target)
        return MarkdownHover(
            "The target comes from a variable: where it lands is known only "
            "when the line runs.",
            lineIndex, span->start, span->end);
    // Any value strictly between -0.5 and 0.5 counts as 0.
    if (*role == check::ArgRole::CloseTarget && *target > -0.5 && *target < 0.5)
        return MarkdownHover("0: closing the window ends the game.", lineIndex, span->start,
                             span->end);
    // Every other jump role lands in this same document.
    if (*role != check::ArgRole::NewScriptTarget)
        return MarkdownHover(LandingText(document->lines, *target, ""), lineIndex, span->start,
                             span->end);

    // A target in the script <File Change to names.
    const std::optional<ArgumentSpan> nameSpan = ArgumentSpanOf(line, 0);
    const std::optional<std::u16string> name =
        nameSpan ? ArgumentText(nameSpan->text(line)) : std::nullopt;
    if (!name) return nullptr;
    // Normalized the same way as in completion, so the path matches the workspace's keys.
    const std::string path = fs::path(ResolvePath(NameFolderOf(*document), Utf16ToUtf8(*name)))
                                 .lexically_normal()
                                 .string();
    const std::optional<std::vector<std::u16string>> lines = workspace.LinesOf(path);
    if (!lines)
        return MarkdownHover("The script " + Code(*name) + " is not in the game.", lineIndex,
                             span->start, span->end);
    return MarkdownHover(LandingText(*lines, *target, " in " + Utf16ToUtf8(*name)), lineIndex,
                         span->start, span->end);
}

}  // namespace kobri::lsp
