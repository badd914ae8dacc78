#pragma once
// Reading the author's manual (docs/*.md) the way its tests need it: the
// example scripts with their inputs and expected outcomes, and the
// reference's keyword headings.
#include <string>
#include <vector>

namespace kobri::docs {

// A fenced block "```kobri" (the script, saved as top.txt), then, with only
// blank lines between them, an optional "```inputs" block (kobri-playtest's
// inputs file) and an "```outcome" block.
struct Example {
    std::string file;  // the document's name, for messages
    int line = 0;      // the line of the opening "```kobri"
    std::string script;
    std::string inputs;
    std::string outcome;
    bool hasOutcome = false;
};

std::string ReadDocument(const std::string& path);

std::vector<Example> FindExamples(const std::string& file, const std::string& markdown);

// The keywords that "### `<Keyword...`" headings document: the text between
// the backticks up to its first ":", or all of it when it has none.
std::vector<std::string> DocumentedKeywords(const std::string& markdown);

}  // namespace kobri::docs
