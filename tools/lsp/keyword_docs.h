#pragma once
// What the reference says about each command: the syntax its heading shows
// and the first paragraph under it. The reference is the one place where a
// command is described; the server carries a copy of it made at build
// time, so an installed server needs no documentation files.

#include <map>
#include <string>
#include <string_view>

namespace kobri::lsp {

struct KeywordDoc {
    std::string syntax;       // "<SetFlag:index:value:>", as the heading writes it
    std::string description;  // Markdown, one paragraph
};

// Keyed by keyword as the command table spells it ("<SetFlag", "<END>"):
// headings of the form ### `<Keyword...`, outside fenced blocks.
std::map<std::string, KeywordDoc> ParseKeywordDocs(std::string_view markdown);

// The reference the server was built with, parsed once.
const std::map<std::string, KeywordDoc>& BuiltInKeywordDocs();

// docs/reference.md as it was at build time (generated source).
std::string_view ReferenceMarkdown();

}  // namespace kobri::lsp
