/*
 * Splits a manual's markdown into lines, finds its fenced code blocks, and pairs each "kobri"
 * block with any "inputs" and "outcome" blocks that follow it with only blank lines between. A
 * separate pass collects keyword headings outside fences. Both passes share the line splitter and
 * the fence test, so CR LF and LF documents read alike.
 */
#include "docs/manual_text.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace kobri::docs {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Dropping the CR lets a fence saved with CR LF read as "```kobri" rather than
        // "```kobri\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsFence(const std::string& line) {
    return line.rfind("```", 0) == 0;
}

// The info word of an opening fence ("kobri" for "```kobri").
std::string FenceInfo(const std::string& line) {
    std::string info = line.substr(3);
    while (!info.empty() && info.back() == ' ') info.pop_back();
    return info;
}

}  // namespace

std::string ReadDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string, which callers report as a missing document.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Example> FindExamples(const std::string& file, const std::string& markdown) {
    const std::vector<std::string> lines = Lines(markdown);
    struct Block {
        std::string info, body;
        size_t open = 0, close = 0;  // line indices of the fences
    };
    std::vector<Block> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsFence(lines[i])) continue;
        Block b;
        b.info = FenceInfo(lines[i]);
        b.open = i;
        size_t j = i + 1;
        // An unclosed fence runs to the end, so close becomes lines.size(); resuming the outer
        // loop at j skips the closing fence so it never opens a block of its own.
        for (; j < lines.size() && !IsFence(lines[j]); ++j) b.body += lines[j] + "\n";
        b.close = j;
        blocks.push_back(b);
        i = j;
    }
    // Only truly empty lines count as blank; a line of spaces between two blocks breaks the
    // pairing.
    auto adjacent = [&](const Block& a, const Block& b) {
        for (size_t k = a.close + 1; k < b.open; ++k)
            if (!lines[k].empty()) return false;
        return true;
    };
    std::vector<Example> examples;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].info != "kobri") continue;
        Example e;
        e.file = file;
        e.line = static_cast<int>(blocks[i].open) + 1;
        e.script = blocks[i].body;
        size_t k = i + 1;
        // Inputs must follow the script, and the outcome must follow whichever block came last, so
        // both "kobri, outcome" and "kobri, inputs, outcome" pair.
        if (k < blocks.size() && blocks[k].info == "inputs" && adjacent(blocks[k - 1], blocks[k])) {
            e.inputs = blocks[k].body;
            ++k;
        }
        if (k < blocks.size() && blocks[k].info == "outcome" &&
            adjacent(blocks[k - 1], blocks[k])) {
            e.outcome = blocks[k].body;
            e.hasOutcome = true;
        }
        examples.push_back(e);
    }
    return examples;
}

std::vector<std::string> DocumentedKeywords(const std::string& markdown) {
    std::vector<std::string> keywords;
    bool inFence = false;
    for (const std::string& line : Lines(markdown)) {
        if (IsFence(line)) inFence = !inFence;
        if (inFence || line.rfind("### `<", 0) != 0) continue;
        // "### `" is five characters, so the code starts at index 5: "###
        // `<SetFlag:index:value:>`" gives "<SetFlag:index:value:>", then "<SetFlag".
        const size_t close = line.find('`', 5);
        if (close == std::string::npos) continue;
        const std::string code = line.substr(5, close - 5);
        keywords.push_back(code.substr(0, code.find(':')));
    }
    return keywords;
}

}  // namespace kobri::docs
