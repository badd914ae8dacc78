// Line kinds, keyword order, argument reading and the error dialog.
#include "player/engine/dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;

TEST(CommandTable, HasAllKeywordsInDispatchOrder) {
    const auto table = CommandTable();
    ASSERT_EQ(table.size(), 66u);
    EXPECT_EQ(table.front().keyword, u"<File Change to");
    EXPECT_EQ(table.back().keyword, u"<SetKinsoku");
    // A keyword that contains an earlier-tested one could never be reached.
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = i + 1; j < table.size(); ++j)
            EXPECT_EQ(table[j].keyword.find(table[i].keyword), std::u16string::npos)
                << Utf16ToUtf8(std::u16string(table[j].keyword)) << " is shadowed by "
                << Utf16ToUtf8(std::u16string(table[i].keyword));
}

TEST(GetArgument, ReadsBetweenColonsCountedFromTheLineStart) {
    TestPlayer t;
    Player& p = *t.player;
    struct Case {
        const char16_t* line;
        int k;
        const char16_t* expected;
    } cases[] = {
        {u"<SetFlag:1:5:>", 0, u"1"},
        {u"<SetFlag:1:5:>", 1, u"5"},
        {u"<SetFlag:1:5>", 1, u"1"},  // missing closing colon repeats argument 0
        {u"<SetFlag:1>", 0, u""},     // fewer than two colons
        {u"<SetFlag:1>", 1, u""},
        {u"<X:a::c:>", 1, u""},  // adjacent colons
        {u"<X:a::c:>", 2, u"c"},
        {u"x:<Jump to:7:>", 0, u"<Jump to"},  // colons before the keyword count
        {u"<PutText:a^b^c:>", 0, u"a:b^c"},   // only the first "^" becomes ":"
        {u"<X:a:b:c:>", 5, u"c"},             // far past the end: the last complete one
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetArgument(p, c.line, c.k), c.expected) << Utf16ToUtf8(c.line) << " k=" << c.k;
}

struct Run {
    std::string end;
    std::vector<int> lines;
};

Run RunTraced(TestPlayer& t, const std::string& script) {
    Run r;
    t.host.onLine = [&](int i, const std::u16string&) { r.lines.push_back(i); };
    r.end = t.RunScriptText(script);
    return r;
}

TEST(DispatchLine, LineKinds) {
    // A comment needs "//" at the very start; with a leading blank it is text
    // and waits for a key.
    TestPlayer t;
    EXPECT_EQ(t.RunScriptText("//comment\n\n<Unknown:1:>\nplain < bracket\n<END>"), "end");

    TestPlayer t2;
    EXPECT_EQ(t2.RunScriptText(" //not a comment\n<END>"), "waiting");
}

TEST(DispatchLine, FirstKeywordInTableOrderWinsWhereverItStands) {
    struct Case {
        const char* line;
        std::vector<int> expected;  // lines executed, script = //0, //1, //2, LINE, <END>
    } cases[] = {
        // "<Jump to" is tested before "<PutText": argument 0 is "<Jump to",
        // which reads 0, so execution continues at line 1.
        {"<PutText:<Jump to:3:>:>", {0, 1, 2, 3, 1, 2, 3}},
        {"abc<Jump to:1:>", {0, 1, 2, 3, 2, 3}},
        {"<Jump to: 1 :>", {0, 1, 2, 3, 2, 3}},
        {"<Jump to:&H1:>", {0, 1, 2, 3, 2, 3}},
        {"<Jump to:abc:>", {0, 1, 2, 3, 1, 2, 3}},
        {"<Jump to:1>", {0, 1, 2, 3, 1, 2, 3}},  // no closing colon: empty, 0
    };
    for (const auto& c : cases) {
        TestPlayer t;
        t.host.maxLines = static_cast<int64_t>(c.expected.size());
        auto r = RunTraced(t, std::string("//0\n//1\n//2\n") + c.line + "\n<END>");
        EXPECT_EQ(r.end, "timeout") << c.line;
        EXPECT_EQ(std::vector<int>(r.lines.begin(),
                                   r.lines.begin() + std::min(r.lines.size(), c.expected.size())),
                  c.expected)
            << c.line;
    }
}

TEST(ErrorDialog, FailureInsideACommand) {
    struct Case {
        std::vector<MessageAnswer> answers;
        std::string end;
        size_t dialogs;
    } cases[] = {
        {{MessageAnswer::Ignore}, "end", 1},                        // rest of the line abandoned
        {{MessageAnswer::Retry, MessageAnswer::Ignore}, "end", 2},  // runs again, fails again
        {{MessageAnswer::Abort}, "abort", 1},
    };
    for (const auto& c : cases) {
        TestPlayer t;
        for (auto a : c.answers) t.host.QueueAnswer(a);
        EXPECT_EQ(t.RunScriptText("<JumpAtClose:40000:>\n<END>"), c.end);
        ASSERT_EQ(t.host.messages().size(), c.dialogs);
        EXPECT_EQ(t.host.messages()[0].title, u"KOBRI Kernel");
        EXPECT_EQ(t.host.messages()[0].text.rfind(u"エラーが発生しました。\r\n", 0), 0u);
        EXPECT_EQ(t.player->startup.CloseTarget, 0);
    }
}

TEST(ErrorDialog, IgnoredConversionPassesZeroToTheCommand) {
    // The dispatcher's ToInt16 of 40000 overflows; Ignore calls the command
    // with 0, so the window becomes 0 wide and the text area invalid.
    TestPlayer t;
    t.host.QueueAnswer(MessageAnswer::Ignore);
    t.host.QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(t.RunScriptText("<ChangeWindowSize:40000:300:>\n<END>"), "end");
    EXPECT_EQ(t.host.clientWidth(), 0);
    EXPECT_EQ(t.host.clientHeight(), 300);
    ASSERT_EQ(t.host.messages().size(), 2u);
    EXPECT_EQ(t.host.messages()[1].text, u"無効な値が設定されました。続行しますか？");
    EXPECT_EQ(t.host.messages()[1].title, u"Marfel Text Novel Viewer KOBRI");
    EXPECT_EQ(t.player->text.TextRight, 0);
}

TEST(ErrorDialog, NoToTheInvalidAreaQuestionEndsTheProgram) {
    TestPlayer t;
    t.host.QueueAnswer(MessageAnswer::No);
    EXPECT_EQ(t.RunScriptText("<SetTextArea:100:0:50:640:>\n<Jump to:5000:>"), "end");

    TestPlayer t2;
    t2.host.QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(t2.RunScriptText("<SetTextArea:100:0:50:640:>\n<Jump to:5000:>"), "idle");
    EXPECT_EQ(t2.player->text.TextTop, 100);
    EXPECT_EQ(t2.player->text.TextBottom, 50);
}

}  // namespace
}  // namespace kobri
