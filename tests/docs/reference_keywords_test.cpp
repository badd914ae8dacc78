// The reference has one section for every keyword of the player's command
// table and none for a keyword the player does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "docs/manual_text.h"
#include "platform/encoding.h"
#include "player/engine/command_table.h"

namespace kobri::docs {
namespace {

TEST(ReferenceKeywords, OneSectionForEachKeywordOfTheCommandTable) {
    const std::string reference = ReadDocument(KOBRI_SOURCE_DIR "/docs/reference.md");
    ASSERT_FALSE(reference.empty()) << "docs/reference.md is missing";

    std::map<std::string, int> documented;
    for (const std::string& k : DocumentedKeywords(reference)) ++documented[k];

    for (const CommandEntry& entry : CommandTable()) {
        const std::string keyword = Utf16ToUtf8(std::u16string(entry.keyword));
        const auto it = documented.find(keyword);
        if (it == documented.end())
            ADD_FAILURE() << "the reference has no \"### `" << keyword << "...`\" section";
        else if (it->second > 1)
            ADD_FAILURE() << "the reference documents " << keyword << " " << it->second
                          << " times";
    }
    for (const auto& [keyword, count] : documented) {
        const bool known =
            std::any_of(CommandTable().begin(), CommandTable().end(), [&](const CommandEntry& e) {
                return Utf16ToUtf8(std::u16string(e.keyword)) == keyword;
            });
        EXPECT_TRUE(known) << "the reference documents " << keyword
                           << ", which the player does not know";
    }
}

// The extraction itself: a keyword heading is recognised with and without
// arguments, and headings inside code blocks or of other forms are not.
TEST(ReferenceKeywords, HeadingsThatDocumentAKeyword) {
    const std::string text =
        "## Flags\n"
        "### `<SetFlag:index:value:>`\n"
        "### `<END>`\n"
        "### Labels\n"
        "#### `<Hold:ms:>`\n"
        "```\n"
        "### `<PTO>`\n"
        "```\n";
    EXPECT_EQ(DocumentedKeywords(text), (std::vector<std::string>{"<SetFlag", "<END>"}));
}

}  // namespace
}  // namespace kobri::docs
