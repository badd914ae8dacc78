// The VS Code grammar colours exactly the player's keywords: one added to
// the command table and not to the grammar would show as unknown.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "tools/lsp/protocol.h"

namespace kobri::lsp {
namespace {

// The words of a "(?:a|b|c)" alternation.
std::set<std::string> Alternatives(std::string match) {
    EXPECT_EQ(match.rfind("(?:", 0), 0u) << match;
    EXPECT_EQ(match.back(), ')') << match;
    match = match.substr(3, match.size() - 4);
    std::set<std::string> words;
    for (size_t start = 0;;) {
        const size_t bar = match.find('|', start);
        words.insert(match.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return words;
}

TEST(GrammarKeywords, TheGrammarKnowsExactlyTheCommandTable) {
    std::ifstream in(KOBRI_SOURCE_DIR "/editors/vscode/syntaxes/kobri.tmLanguage.json");
    ASSERT_TRUE(in) << "the grammar is missing";
    const Json grammar = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::set<std::string> listed;
    for (const char* rule : {"flow-keywords", "keywords"})
        for (const std::string& word : Alternatives(grammar["repository"][rule]["match"]))
            EXPECT_TRUE(listed.insert(word).second) << word << " is listed twice";
    std::set<std::string> table;
    for (const CommandEntry& entry : CommandTable()) table.insert(Utf16ToUtf8(entry.keyword));
    EXPECT_EQ(listed, table);
}

}  // namespace
}  // namespace kobri::lsp
