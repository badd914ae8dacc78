/*
 * Parses a Markdown reference into a map from keyword to its heading's syntax and the first
 * paragraph under that heading. The text is first cut into lines. One pass over the lines tracks
 * fenced blocks so that headings inside them are ignored. Each heading of the form ### `<...`
 * outside a fence yields one entry. BuiltInKeywordDocs parses the build-time copy once and keeps
 * the map for the rest of the run.
 */
#include "tools/lsp/keyword_docs.h"

#include <vector>

namespace kobri::lsp {

namespace {

// The views point into text, so the caller's buffer must outlive the result. For example,
// "a\r\nb\n" gives {"a", "b"}: a final newline adds no empty line, and a last line without a
// newline is still kept.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

std::map<std::string, KeywordDoc> ParseKeywordDocs(std::string_view markdown) {
    std::map<std::string, KeywordDoc> docs;
    const std::vector<std::string_view> lines = Lines(markdown);
    bool fenced = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Any line beginning with three backticks toggles the fence, with or without a language
        // tag, so an unclosed fence hides every heading after it.
        if (StartsWith(lines[i], "```")) {
            fenced = !fenced;
            continue;
        }
        constexpr std::string_view kHeading = "### `<";
        if (fenced || !StartsWith(lines[i], kHeading)) continue;
        const size_t close = lines[i].find('`', kHeading.size());
        if (close == std::string_view::npos) continue;
        KeywordDoc doc;
        // kHeading.size() - 1 is the index of '<', so the syntax keeps the '<' and stops before
        // the closing backtick: "### `<SetFlag:index:value:>`" gives "<SetFlag:index:value:>".
        doc.syntax = lines[i].substr(kHeading.size() - 1, close - (kHeading.size() - 1));
        // The key is the syntax up to its first colon ("<SetFlag"), or the whole syntax when it
        // has no colon ("<END>").
        const std::string keyword = doc.syntax.substr(0, doc.syntax.find(':'));
        // The first paragraph: the lines up to a blank line, a fence or the
        // next heading, joined as one.
        size_t j = i + 1;
        while (j < lines.size() && IsBlank(lines[j])) ++j;
        for (; j < lines.size() && !IsBlank(lines[j]) && !StartsWith(lines[j], "```") &&
               !StartsWith(lines[j], "#");
             ++j) {
            if (!doc.description.empty()) doc.description += ' ';
            doc.description += lines[j];
        }
        // A later heading for the same keyword replaces the earlier entry.
        docs[keyword] = std::move(doc);
    }
    return docs;
}

const std::map<std::string, KeywordDoc>& BuiltInKeywordDocs() {
    // A function-local static is initialised on the first call only, and that initialisation is
    // thread-safe.
    static const std::map<std::string, KeywordDoc> docs = ParseKeywordDocs(ReferenceMarkdown());
    return docs;
}

}  // namespace kobri::lsp
