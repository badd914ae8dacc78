// Open documents: edits at UTF-16 positions, lines as the loader splits
// them, file URIs, and the bytes an open document stands for.
#include "tools/lsp/documents.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "tools/lsp/workspace.h"

namespace kobri::lsp {
namespace {

TEST(Documents, RangedChangesCountUtf16CodeUnits) {
    struct Case {
        const char16_t* text;
        Range range;
        const char16_t* insert;
        const char16_t* expected;
    } cases[] = {
        {u"abc\r\ndef", {{1, 1}, {1, 2}}, u"X", u"abc\r\ndXf"},
        // "😀" is two code units; the position after it is 3.
        {u"a😀b", {{0, 3}, {0, 4}}, u"c", u"a😀c"},
        {u"漢字:x", {{0, 3}, {0, 4}}, u"y", u"漢字:y"},
        // A lone CR ends a line, as it does for the player.
        {u"one\rtwo", {{1, 0}, {1, 3}}, u"2", u"one\r2"},
        // Past the end of a line means its end; past the last line, the end.
        {u"ab\ncd", {{0, 9}, {1, 0}}, u"-", u"ab-cd"},
        {u"ab", {{5, 0}, {7, 2}}, u"!", u"ab!"},
        // A range given end first is the same range.
        {u"abcd", {{0, 3}, {0, 1}}, u"", u"ad"},
    };
    for (const Case& c : cases) {
        DocumentStore store;
        store.Open("file:///g/top.txt", 1, c.text);
        ASSERT_TRUE(store.Change("file:///g/top.txt", 2, c.range, c.insert));
        EXPECT_EQ(store.Find("file:///g/top.txt")->text, c.expected) << Utf16ToUtf8(c.text);
    }
}

TEST(Documents, LinesEndAtCrLfCrOrLfAndTheLastCountsWhenEmpty) {
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(SplitLines(u"a\r\n"), (std::vector<std::u16string>{u"a", u""}));
    EXPECT_EQ(SplitLines(u""), (std::vector<std::u16string>{u""}));
    EXPECT_EQ(SplitLines(u"\r\r\n"), (std::vector<std::u16string>{u"", u"", u""}));
}

TEST(Documents, ChangesAndClosingNeedAnOpenDocument) {
    DocumentStore store;
    EXPECT_FALSE(store.Change("file:///g/a.txt", 1, std::nullopt, u"x"));
    store.Open("file:///g/a.txt", 1, u"x");
    EXPECT_TRUE(store.Close("file:///g/a.txt"));
    EXPECT_FALSE(store.Close("file:///g/a.txt"));
    EXPECT_EQ(store.Find("file:///g/a.txt"), nullptr);
}

TEST(Documents, FileUrisAndPaths) {
    EXPECT_EQ(PathOfUri("file:///home/me/game/top.txt"), "/home/me/game/top.txt");
    EXPECT_EQ(PathOfUri("file:///home/me/my%20game/%E3%81%82.txt"), "/home/me/my game/あ.txt");
    EXPECT_EQ(PathOfUri("FILE://localhost/a/./b/../c.txt"), "/a/c.txt");
    EXPECT_EQ(PathOfUri("untitled:Untitled-1"), std::nullopt);
    EXPECT_EQ(PathOfUri("file://otherhost/a.txt"), std::nullopt);
    EXPECT_EQ(PathOfUri("file:///a%00b"), std::nullopt);
    for (const std::string path : {"/home/me/my game/top.txt", "/g/あ#1%.txt", "/g/a:b.txt"})
        EXPECT_EQ(PathOfUri(UriOfPath(path)), path);
}

TEST(ScriptBytes, AnOpenDocumentStandsForTheBytesThePlayerWouldRead) {
    // "あ" in CP932, a lead byte without its second byte, and UTF-8 "あ".
    const std::string cp932 = "\x82\xa0\r\nbad \x82\r\nend\r\n";
    const std::string utf8 = "\xe3\x81\x82\r\n";
    struct Case {
        const char* name;
        std::u16string text;
        std::optional<std::string> disk;
        std::string expected;
    } cases[] = {
        {"unchanged: the file's bytes, undecodable ones kept", DecodeText(cp932), cp932, cp932},
        {"a CP932 file keeps the bytes of the lines left alone", DecodeText(cp932) + u"い", cp932,
         "\x82\xa0\r\nbad \x82\r\nend\r\n\x82\xa2"},
        {"a changed line CP932 cannot hold is UTF-8 (and reported)", u"\U0001F600\r\nbad \uFFFD",
         cp932, "\xf0\x9f\x98\x80\r\nbad \x82"},
        {"a UTF-8 file stays UTF-8", u"あい\r\n", utf8, "\xe3\x81\x82\xe3\x81\x84\r\n"},
        {"its byte-order mark is kept", u"x", "\xEF\xBB\xBFy", "\xEF\xBB\xBFx"},
        {"a new file is UTF-8", u"あ", std::nullopt, "\xe3\x81\x82"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptBytes(c.text, c.disk), c.expected) << c.name;
}

}  // namespace
}  // namespace kobri::lsp
