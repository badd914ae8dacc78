// The requests that read scripts, on a small game: completion, hover, go
// to definition, references, the outline and the quick fix.
#include "tools/lsp/features.h"

#include <gtest/gtest.h>

#include <tuple>

#include "lsp/lsp_test_support.h"
#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "support/test_player.h"
#include "tools/lsp/diagnostics.h"
#include "tools/lsp/keyword_docs.h"

namespace kobri::lsp {
namespace {

using kobri::testing::TempFolder;

// A game whose top.txt is open with the text given; b.txt and the
// pictures are on disk.
struct Game {
    // top.txt on disk holds only <END>, but the store opens it with the text given, so the
    // features under test must read the open text over the file. b.txt has its label //10005 on
    // line index 1. The other files mix extensions, and Chara.PNG has an upper-case one, so the
    // file-name completions show which names each argument accepts; notes.md is never offered.
    explicit Game(const std::string& top) {
        folder.Write("top.txt", "<END>\r\n");
        folder.Write("b.txt", "text\r\n//10005\r\n<END>\r\n");
        folder.Write("bg_room.bmp", "x");
        folder.Write("Chara.PNG", "x");
        folder.Write("se_chime.wav", "x");
        folder.Write("notes.md", "x");
        uri = UriOfPath(folder.path() + "/top.txt");
        documents.Open(uri, 1, Utf8ToUtf16(top));
    }
    // Builds a request position in the open top.txt from a zero-based line and character.
    TextDocumentPosition At(int line, int character) const { return {uri, {line, character}}; }
    TempFolder folder;
    std::string uri;
    DocumentStore documents;
    // Declared after documents and built from it, so this member order must stay: the store must
    // exist before the workspace is constructed.
    Workspace workspace{documents};
};

// Collects each completion item's label in the order returned, so the comparisons check the order
// as well as the set.
std::vector<std::string> Labels(const Json& items) {
    std::vector<std::string> out;
    for (const Json& item : items) out.push_back(item["label"]);
    return out;
}

// rfind(keyword, 0) == 0 is a prefix test: each syntax must begin with the keyword exactly as it
// appears in CommandTable.
TEST(KeywordDocs, EveryKeywordHasASyntaxAndADescriptionFromTheReference) {
    for (const CommandEntry& entry : CommandTable()) {
        const std::string keyword = Utf16ToUtf8(entry.keyword);
        const auto doc = BuiltInKeywordDocs().find(keyword);
        ASSERT_NE(doc, BuiltInKeywordDocs().end()) << keyword << " has no section in the reference";
        EXPECT_EQ(doc->second.syntax.rfind(keyword, 0), 0u) << keyword;
        EXPECT_FALSE(doc->second.description.empty()) << keyword << " has no description";
    }
}

TEST(KeywordDocs, TheFirstParagraphUnderAKeywordHeading) {
    // Four headings, but the <Hold heading sits inside a code fence and does not count, giving 3
    // entries. Keys are the keyword only ("<SetFlag", not its arguments). The description is the
    // first paragraph with its line break joined by a space. <PTO> has an example before any
    // paragraph, so its description is empty.
    const auto docs = ParseKeywordDocs(
        "### `<SetFlag:index:value:>`\n\nNumeric flag *index* =\n*value*.\n\nMore.\n"
        "```\n### `<Hold:ms:>`\n```\n"
        "### `<END>`\nEnds the game.\n```kobri\n<END>\n```\n"
        "### `<PTO>`\n\n```kobri\n<PTO>\n```\n");
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs.at("<SetFlag").syntax, "<SetFlag:index:value:>");
    EXPECT_EQ(docs.at("<SetFlag").description, "Numeric flag *index* = *value*.");
    EXPECT_EQ(docs.at("<END>").description, "Ends the game.");
    EXPECT_EQ(docs.at("<PTO>").description, "") << "no paragraph before the example";
}

// At (0, 3), after "<Se", the item count equals CommandTable's size, so the typed prefix does not
// filter the list. Each item replaces "<Se" from column 0.
TEST(Completion, KeywordsAfterAnOpeningBracket) {
    Game game("<Se\nx <\n<SetFlag:1:2:>\n");
    const Json items = Completion(game.workspace, game.At(0, 3), {});
    ASSERT_EQ(items.size(), CommandTable().size());
    for (const Json& item : items) {
        EXPECT_FALSE(item["documentation"]["value"].get<std::string>().empty()) << item["label"];
        EXPECT_EQ(item["textEdit"]["range"], Json(Range{{0, 0}, {0, 3}})) << item["label"];
    }
    const auto find = [&](const std::string& label) {
        for (const Json& item : items)
            if (item["label"] == label) return item;
        return Json();
    };
    // A keyword that takes arguments inserts up to its ":", and one without arguments inserts in
    // full; with snippets on, each argument becomes a numbered tab stop.
    EXPECT_EQ(find("<SetFlag")["textEdit"]["newText"], "<SetFlag:");
    EXPECT_EQ(find("<END>")["textEdit"]["newText"], "<END>");
    const Json snippet = Completion(game.workspace, game.At(0, 3), {.snippets = true});
    for (const Json& item : snippet) {
        if (item["label"] == "<SetFlag") {
            EXPECT_EQ(item["textEdit"]["newText"], "<SetFlag:${1:index}:${2:value}:>");
        }
    }
    EXPECT_EQ(Completion(game.workspace, game.At(1, 3), {}).size(), CommandTable().size());
    // Within a keyword already written: the whole keyword is replaced and
    // what follows it is kept.
    Game written("<SetF:1:2:>\n<EN>\n");
    // Even with snippets on, a keyword written over keeps what follows it. In "<SetF:1:2:>" the
    // range is "<SetF" (columns 0–5) and only "<SetFlag" goes in. In "<EN>" the range is "<EN" and
    // "<END" goes in, so the existing ">" completes it.
    for (const auto& [line, character, label, range, text] :
         {std::tuple{0, 3, "<SetFlag", Range{{0, 0}, {0, 5}}, "<SetFlag"},
          std::tuple{1, 2, "<END>", Range{{1, 0}, {1, 3}}, "<END"}}) {
        bool offered = false;
        for (const Json& item :
             Completion(written.workspace, written.At(line, character), {.snippets = true})) {
            if (item["label"] != label) continue;
            offered = true;
            EXPECT_EQ(item["textEdit"]["range"], Json(range)) << label;
            EXPECT_EQ(item["textEdit"]["newText"], text) << label;
        }
        EXPECT_TRUE(offered) << label;
    }
    // Past the keyword's ":" it is an argument, and a flag index has none.
    EXPECT_TRUE(Completion(game.workspace, game.At(2, 10), {}).empty());
    // Column 0 is before the "<", so nothing is offered.
    EXPECT_TRUE(Completion(game.workspace, game.At(0, 0), {}).empty());
}

// Picture arguments offer .bmp and .PNG, sound effects offer .wav, BGM also offers STOP, and File
// Change to offers the .txt scripts. The expected lists are in byte order: upper case sorts first.
TEST(Completion, FileNamesThatFitTheArgument) {
    Game game("<Image Load:bg:>\n<PlaySE::>\n<PlayBGM::>\n<File Change to:::>\n<Splite Load:x>\n");
    struct Case {
        int line, character;
        std::vector<std::string> names;
    } cases[] = {
        {0, 14, {"Chara.PNG", "bg_room.bmp"}},
        {1, 8, {"se_chime.wav"}},
        {2, 9, {"STOP", "se_chime.wav"}},
        {3, 16, {"b.txt", "top.txt"}},
        // Not closed yet: the argument runs to the ">".
        {4, 14, {"Chara.PNG", "bg_room.bmp"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Labels(Completion(game.workspace, game.At(c.line, c.character), {})), c.names)
            << c.line;
    // The whole argument is replaced.
    EXPECT_EQ(Completion(game.workspace, game.At(0, 13), {})[0]["textEdit"]["range"],
              Json(Range{{0, 12}, {0, 14}}));
}

TEST(Completion, LabelNumbersInJumpTargets) {
    Game game(
        "<Jump to::>\n//10001\nA text line ending //0002\n//10001\n<File Change to:b.txt::>\n"
        "<Select:2:a:1:b:2:::::::>\n");
    // A //10001 that appears twice is offered once. The text line ending in //0002 is offered as
    // 10002, a label number the outline test also shows.
    const Json items = Completion(game.workspace, game.At(0, 9), {});
    EXPECT_EQ(Labels(items), (std::vector<std::string>{"10001", "10002"}));
    // The label lands on the last line that answers it.
    EXPECT_EQ(items[0]["detail"], "line 4: //10001");
    // At File Change to's second argument, the labels come from the script named in its first
    // argument, b.txt, not from top.txt.
    EXPECT_EQ(Labels(Completion(game.workspace, game.At(4, 22), {})),
              (std::vector<std::string>{"10005"}))
        << "labels of the script named";
    // In the Select line, column 13 ends an entry's target ("1") and column 11 ends its text
    // ("a"); only the target gets labels.
    EXPECT_EQ(Labels(Completion(game.workspace, game.At(5, 13), {})),
              (std::vector<std::string>{"10001", "10002"}))
        << "a menu entry's target";
    EXPECT_TRUE(Completion(game.workspace, game.At(5, 11), {}).empty()) << "a menu entry's text";
}

TEST(Hover, KeywordsJumpsAndVariables) {
    Game game(
        "<SetFlag:1:2:>\n<Jump to:10001:>\n//10001\n<Jump to:10009:>\n<Jump to:1:>\n"
        "HP %Flag05% of %StrFlag1% at %MouseX%\n<Jump to:1%Flag01%:>\n<JumpAtClose:0:>\n"
        "<File Change to:b.txt:10005:>\n");
    struct Case {
        int line, character;
        const char* contains;
    } cases[] = {
        {0, 3, "<SetFlag:index:value:>"},
        {0, 3, "Numeric flag *index*"},
        {1, 11, "lands on line 3, `//10001`; the next line to run is line 4"},
        {3, 11, "**lands nowhere**"},
        {4, 9, "the next line to run is line 3, `//10001`"},
        {5, 5, "numeric flag 5"},
        {5, 17, "string flag 1,"},
        {5, 32, "mouse position"},
        {6, 9, "known only when the line runs"},
        {7, 13, "closing the window ends the game"},
        {8, 23, "in b.txt: lands on line 2"},
    };
    for (const Case& c : cases) {
        const Json hover = Hover(game.workspace, game.At(c.line, c.character));
        ASSERT_TRUE(hover.is_object()) << c.contains;
        EXPECT_NE(hover["contents"]["value"].get<std::string>().find(c.contains), std::string::npos)
            << hover["contents"]["value"].get<std::string>();
    }
    // The label line itself and a flag index yield null rather than an empty hover.
    EXPECT_TRUE(Hover(game.workspace, game.At(2, 3)).is_null()) << "a label line itself";
    EXPECT_TRUE(Hover(game.workspace, game.At(0, 10)).is_null()) << "a flag index";
}

// The picture name BG_ROOM.bmp resolves to bg_room.bmp on disk, with an empty range at the file's
// start. The keyword and the label argument of File Change to both lead to b.txt's //10005. A
// target with no label (10007) gives null.
TEST(Navigation, DefinitionOfTargetsFilesAndScripts) {
    Game game(
        "<Jump to:10001:>\n//10001\n//20001\n<Image Load:BG_ROOM.bmp:>\n"
        "<File Change to:b.txt:10005:>\n<Jump to:10007:>\n<CheckKeyBuffer:2:10001:>\n");
    const std::string b = UriOfPath(game.folder.path() + "/b.txt");
    struct Case {
        int line, character;
        Json expected;
    } cases[] = {
        // Both lines end in 0001: the last one wins, as in the player.
        {0, 11, Location{game.uri, {{2, 0}, {2, 7}}}},
        {3, 15, Location{UriOfPath(game.folder.path() + "/bg_room.bmp"), {}}},
        {4, 3, Location{b, {{1, 0}, {1, 7}}}},
        {4, 24, Location{b, {{1, 0}, {1, 7}}}},
        {5, 11, nullptr},
        // A line index: that line (the next one runs).
        {6, 17, Location{game.uri, {{2, 0}, {2, 7}}}},
        {6, 21, Location{game.uri, {{2, 0}, {2, 7}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Definition(game.workspace, game.At(c.line, c.character)), c.expected)
            << c.line << ":" << c.character;
}

// c.txt exists only on disk and is scanned as well. Its jump into top.txt counts, while its jump
// to b.txt's 10001 does not. The declaration comes first, then the uses in document order, each
// ranged over the label's digits only.
TEST(Navigation, ReferencesOfALabelAcrossTheGame) {
    Game game("<Jump to:10001:>\n//10001\n<Select:1:a:10001:::::::::>\n<Jump to:10002:>\n");
    game.folder.Write("c.txt", "<File Change to:top.txt:10001:>\n<File Change to:b.txt:10001:>\n");
    const Json refs = References(game.workspace, game.At(1, 2), true);
    EXPECT_EQ(refs,
              (Json{Location{game.uri, {{1, 0}, {1, 7}}}, Location{game.uri, {{0, 9}, {0, 14}}},
                    Location{game.uri, {{2, 12}, {2, 17}}},
                    Location{UriOfPath(game.folder.path() + "/c.txt"), {{0, 24}, {0, 29}}}}));
    // From a jump: the same label; without the declaration.
    EXPECT_EQ(References(game.workspace, game.At(0, 10), false).size(), 3u);
    // 10002 has no label line, so the jump has no references at all.
    EXPECT_TRUE(References(game.workspace, game.At(3, 10), false).empty())
        << "a jump that lands nowhere";
}

// The outline lists label lines, including a label at the end of a text line and an indented one,
// and BeginLoop lines. EndLoop and plain text lines are left out. Names are the trimmed line text;
// details give the label number.
TEST(Navigation, OutlineOfLabelsAndLoops) {
    Game game("text\n//10001\n<BeginLoop:0:3:05:>\ntext //0002\n<EndLoop:05:>\n  //x1234\n");
    std::vector<std::pair<std::string, std::string>> got;
    for (const Json& s : DocumentSymbols(*game.documents.Find(game.uri)))
        got.emplace_back(s["name"], s["detail"]);
    EXPECT_EQ(got,
              (std::vector<std::pair<std::string, std::string>>{{"//10001", "label 10001"},
                                                                {"<BeginLoop:0:3:05:>", "loop"},
                                                                {"text //0002", "label 10002"},
                                                                {"//x1234", "label 11234"}}));
}

// Checks the open text rather than the file on disk, giving two findings on top.txt: the misspelt
// keyword ranged over "<SetFalg", and the missing picture ranged over its argument.
TEST(Diagnostics, FindingsOfTheOpenTextWithTheirQuickFix) {
    Game game("ok\n<SetFalg:1:1:>\n<Image Load:bg_rom.bmp:>\n");
    check::GameChecker checker;
    const auto found = CheckOpenGame(game.folder.path(), game.workspace, checker);
    const auto top = found.find(game.folder.path() + "/top.txt");
    ASSERT_NE(top, found.end());
    ASSERT_EQ(top->second.size(), 2u);
    EXPECT_EQ(top->second[0].diagnostic.range, (Range{{1, 0}, {1, 8}}));
    EXPECT_EQ(top->second[1].diagnostic.range, (Range{{2, 12}, {2, 22}}));
    const Json actions = CodeActions(game.uri, top->second, {{2, 0}, {2, 0}});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["title"], "Replace \"bg_rom.bmp\" with \"bg_room.bmp\"");
    EXPECT_EQ(actions[0]["edit"]["changes"][game.uri],
              Json::array({TextEdit{{{2, 12}, {2, 22}}, u"bg_room.bmp"}}));
    EXPECT_TRUE(CodeActions(game.uri, top->second, {{0, 0}, {0, 2}}).empty());
}

}  // namespace
}  // namespace kobri::lsp
