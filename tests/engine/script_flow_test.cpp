// The execution loop, the landing rule, labels and the script table limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "player/engine/script_store.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;

// Runs a script and returns the indices of the lines executed.
struct Traced {
    std::string end;
    std::vector<int> lines;
    std::vector<std::string> texts;
};

Traced RunTraced(TestPlayer& t, const std::string& script) {
    Traced out;
    t.host.onLine = [&](int index, const std::u16string& line) {
        out.lines.push_back(index);
        out.texts.push_back(Utf16ToUtf8(line));
    };
    out.end = t.RunScriptText(script);
    return out;
}

std::vector<int> Prefix(const std::vector<int>& v, size_t n) {
    return {v.begin(), v.begin() + std::min(n, v.size())};
}

TEST(ExecutionLoop, JumpToLineIndexLandsOnTheNextLine) {
    TestPlayer t;
    // 0: jump to 2 -> next executed is 3.
    auto r = RunTraced(t, "<Jump to:2:>\n//one\n//two\n<END>");
    EXPECT_EQ(r.end, "end");
    EXPECT_EQ(r.lines, (std::vector<int>{0, 3}));
}

TEST(ExecutionLoop, JumpToZeroContinuesWithSecondLineAndMinusOneRestarts) {
    TestPlayer t;
    auto r = RunTraced(t, "<Jump to:0:>\n<END>");
    EXPECT_EQ(r.lines, (std::vector<int>{0, 1}));

    TestPlayer t2;
    t2.host.maxLines = 7;
    auto r2 = RunTraced(t2, "//a\n<Jump to:-1:>");
    EXPECT_EQ(r2.end, "timeout");
    EXPECT_EQ(Prefix(r2.lines, 6), (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST(ExecutionLoop, JumpToThePreviousLineCannotBeToldFromNoJump) {
    // Lines 0..7; <Jump to:5:> on line 6 does nothing, on line 7 goes to 6.
    TestPlayer t;
    auto r = RunTraced(t, "//0\n//1\n//2\n//3\n//4\n//5\n<Jump to:5:>\n<END>");
    EXPECT_EQ(r.lines, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    TestPlayer t2;
    t2.host.maxLines = 12;
    auto r2 = RunTraced(t2, "//0\n//1\n//2\n//3\n//4\n//5\n//6\n<Jump to:5:>");
    EXPECT_EQ(Prefix(r2.lines, 11), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 6, 7, 6}));
}

TEST(ExecutionLoop, JumpTo5000EndsIdle) {
    TestPlayer t;
    auto r = RunTraced(t, "<Jump to:5000:>\n<END>");
    EXPECT_EQ(r.end, "idle");
    EXPECT_EQ(r.lines, (std::vector<int>{0}));
}

TEST(Labels, LastMatchingLabelWinsAndTheLabelLineIsSkipped) {
    TestPlayer t;
    const std::string script =
        "<Jump to:10001:>\n"   // 0
        "//label 10001\n"      // 1
        "<END>\n"              // 2
        "text line // 0001\n"  // 3: contains // and ends in 0001
        "<Jump to:5000:>\n";   // 4
    auto r = RunTraced(t, script);
    EXPECT_EQ(r.end, "idle");
    EXPECT_EQ(r.lines, (std::vector<int>{0, 4}));
}

TEST(Labels, KeyIsTheLastFourCharactersAndTheComparisonIsExact) {
    struct Case {
        const char* label;
        bool matches;
    } cases[] = {
        {"//10001", true},  {"//20001", true},   // <Jump to:10001:> finds lines of 20001 too
        {"// 0001", true},  {"//0001 ", false},  // trailing blank
        {"/0001", false},                        // no "//"
        {"//001", false},                        // shorter key
        {"x//y0001", true},
    };
    for (const auto& c : cases) {
        TestPlayer t;
        auto r =
            RunTraced(t, std::string("<Jump to:10001:>\n<Jump to:5000:>\n") + c.label + "\n<END>");
        if (c.matches) {
            EXPECT_EQ(r.end, "end") << c.label;
            EXPECT_EQ(r.lines, (std::vector<int>{0, 3})) << c.label;
        } else {
            EXPECT_EQ(r.end, "idle") << c.label;
            EXPECT_EQ(r.lines, (std::vector<int>{0, 1})) << c.label;
        }
    }
}

TEST(Labels, NoMatchingLabelContinuesWithTheNextLine) {
    TestPlayer t;
    auto r = RunTraced(t, "<Jump to:10001:>\n<END>");
    EXPECT_EQ(r.end, "end");
    EXPECT_EQ(r.lines, (std::vector<int>{0, 1}));
    // Kept for the author tools, which report what the player passes over.
    EXPECT_EQ(t.player->script.missedLabel, 10001);

    TestPlayer found;
    RunTraced(found, "<Jump to:10001:>\n//10001\n<END>");
    EXPECT_EQ(found.player->script.missedLabel, std::nullopt);
}

std::string Lines(int n, const std::string& text) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text + "\r\n";
    return s;
}

TEST(LoadScript, TableLimitsAndSentinels) {
    // 4998 lines run into the sentinels: the end text shows, then <END>.
    {
        TestPlayer t;
        t.game.Write("top.txt", Lines(4998, "//x"));
        t.player->startup.scriptName = u"top.txt";
        t.host.QueueKey(13);
        std::vector<std::string> last;
        t.host.onLine = [&](int, const std::u16string& l) { last.push_back(Utf16ToUtf8(l)); };
        EXPECT_EQ(t.Run(), "end");
        ASSERT_GE(last.size(), 3u);
        EXPECT_EQ(last[last.size() - 2], "テキストの終端です");
        EXPECT_EQ(last.back(), "<END>");
    }
    // 4999 and 5000 lines: loaded, the <END> sentinel lies past 5000: idle.
    for (int n : {4999, 5000}) {
        TestPlayer t;
        t.game.Write("top.txt", Lines(n, "//x"));
        t.player->startup.scriptName = u"top.txt";
        t.host.QueueKey(13);
        EXPECT_EQ(t.Run(), "idle") << n;
        EXPECT_EQ(t.player->script.ScriptLines[n + 1], u"テキストの終端です");
        EXPECT_EQ(t.player->script.ScriptLines[n + 2], u"<END>");
    }
    // 5001 lines: index out of range while loading the first script. So
    // is a script that goes on for 64 GiB (that take no disk space): it is
    // read no further than its 5001st line.
    for (bool hugeTail : {false, true}) {
        TestPlayer t;
        const std::string path = t.game.Write("top.txt", Lines(5001, "//x"));
        if (hugeTail) std::filesystem::resize_file(path, uintmax_t{1} << 36);
        t.player->startup.scriptName = u"top.txt";
        t.host.QueueAnswer(MessageAnswer::Ok);
        EXPECT_EQ(t.Run(), "failed");
        ASSERT_EQ(t.host.messages().size(), 1u);
        EXPECT_EQ(t.player->script.ScriptLines[5000], u"//x");
    }
    // A line that never ends (64 GiB of zero bytes) is refused once it has
    // run past any script's size, with a message that says so.
    {
        TestPlayer t;
        const std::string path = t.game.Write("top.txt", "<SetCaption:x:>\r\n");
        std::filesystem::resize_file(path, uintmax_t{1} << 36);
        t.player->startup.scriptName = u"top.txt";
        t.host.QueueAnswer(MessageAnswer::Ok);
        EXPECT_EQ(t.Run(), "failed");
        ASSERT_EQ(t.host.messages().size(), 1u);
        EXPECT_NE(Utf16ToUtf8(t.host.messages()[0].text).find("more than any script holds"),
                  std::string::npos)
            << Utf16ToUtf8(t.host.messages()[0].text);
    }
}

TEST(LoadScript, LineEndsAndEncodings) {
    struct Case {
        std::string bytes;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {u"a", u"b"}},
        {"a\rb", {u"a", u"b"}},
        {"a\nb\n", {u"a", u"b"}},  // LF-only lines, as Linux editors write them
        {"a\r\n\r\nb", {u"a", u"", u"b"}},
        {"", {}},
        {"\xEF\xBB\xBF<END>\r\n", {u"<END>"}},  // UTF-8 with BOM
        {"\xe3\x81\x82\r\n", {u"あ"}},          // UTF-8
        {"\x82\xa0\r\n", {u"あ"}},              // Shift-JIS
    };
    for (const auto& c : cases) EXPECT_EQ(SplitScriptLines(c.bytes), c.lines) << c.bytes;
}

TEST(LoadScript, EmptyScriptShowsTheEndTextThenEnds) {
    TestPlayer t;
    t.host.QueueKey(13);
    std::vector<int> lines;
    t.host.onLine = [&](int i, const std::u16string&) { lines.push_back(i); };
    EXPECT_EQ(t.RunScriptText(""), "end");
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2}));
}

TEST(FileChange, StartsTheNewScriptAfterTheTarget) {
    TestPlayer t;
    t.game.Write("b.txt", "//b0\r\n//b1\r\n<END>\r\n");
    // From line 1 of the old script: -1 lands on index 0 of b.txt.
    auto r = RunTraced(t, "//a0\n<File Change to:b.txt:-1:>");
    EXPECT_EQ(r.end, "end");
    EXPECT_EQ(r.texts, (std::vector<std::string>{"//a0", "<File Change to:b.txt:-1:>", "//b0",
                                                 "//b1", "<END>"}));

    // On index 0 the landing test sees no jump: b.txt starts at index 1.
    TestPlayer t2;
    t2.game.Write("b.txt", "//b0\r\n//b1\r\n<END>\r\n");
    auto r2 = RunTraced(t2, "<File Change to:b.txt:-1:>");
    EXPECT_EQ(r2.lines, (std::vector<int>{0, 1, 2}));
}

TEST(FileChange, CaseInsensitiveNamesAndSubFolders) {
    TestPlayer t;
    t.game.Write("Story/Part2.TXT", "<END>\r\n");
    auto r = RunTraced(t, "//a\n<File Change to:story\\part2.txt:-1:>");
    EXPECT_EQ(r.end, "end");
    EXPECT_EQ(r.texts.back(), "<END>");
}

TEST(FileChange, MissingFileGoesToTheErrorDialog) {
    // Ignore: the table was emptied; the loop runs through empty lines and
    // becomes idle.
    TestPlayer t;
    t.host.QueueAnswer(MessageAnswer::Ignore);
    EXPECT_EQ(t.RunScriptText("<File Change to:nothere.txt:0:>\n<END>"), "idle");
    ASSERT_EQ(t.host.messages().size(), 1u);
    EXPECT_EQ(t.host.messages()[0].title, u"KOBRI Kernel");
    EXPECT_EQ(t.host.messages()[0].text.rfind(u"エラーが発生しました。\r\n", 0), 0u);

    // Retry after the file appears: the load runs again and succeeds.
    TestPlayer t2;
    t2.host.QueueAnswer(MessageAnswer::Retry);
    t2.host.QueueAnswer(MessageAnswer::Abort);
    EXPECT_EQ(t2.RunScriptText("<File Change to:nothere.txt:0:>\n<END>"), "abort");
    EXPECT_EQ(t2.host.messages().size(), 2u);
}

TEST(ExecutionLoop, EmptyFirstScriptNameFailsToStart) {
    TestPlayer t;
    t.player->startup.scriptName = u"";
    t.host.QueueAnswer(MessageAnswer::Ok);
    EXPECT_EQ(t.Run(), "failed");
    EXPECT_EQ(t.host.messages().size(), 1u);
}

TEST(ExecutionLoop, YieldsOnceAfterEveryLine) {
    TestPlayer t;
    const std::string end = t.RunScriptText("//a\n//b\n<Jump to:5000:>");
    EXPECT_EQ(end, "idle");
    EXPECT_GE(t.host.yieldCount(), 3);
}

}  // namespace
}  // namespace kobri
