// Flag and string commands, comparisons, conditional jumps, the counted loop,
// the tick counter and the blocking pause.
#include <gtest/gtest.h>

#include <string>

#include "platform/encoding.h"
#include "player/engine/dispatcher.h"
#include "support/test_player.h"

namespace kobri {
namespace {

using testing::TestPlayer;

// A player with labels //0001 at index 5 and //0002 at index 10, for the
// jumping commands.
class FlagCommandsTest : public ::testing::Test {
  protected:
    // The labels at indices 5 and 10 are where the jump targets 10001 and 10002 land in the cases
    // below. CurrentLine starts at 100, so a line that jumps moves it to one of those indices, and
    // a line that fails leaves it at 100.
    void SetUp() override {
        p.script.ScriptLines[5] = u"//0001";
        p.script.ScriptLines[10] = u"//0002";
        p.script.CurrentLine = 100;
    }
    // Runs one line; any error dialog is answered with Ignore.
    void Run(const std::u16string& line) {
        // The answer is queued before the call, so a dialog raised inside DispatchLine finds it
        // waiting.
        t.host.QueueAnswer(MessageAnswer::Ignore);
        DispatchLine(p, line);
    }
    // Counts every message the host has shown so far; tests compare counts taken before and after
    // a line.
    size_t Dialogs() const { return t.host.messages().size(); }

    TestPlayer t;
    // Members are built in declaration order, so t exists before p binds to the player it owns.
    Player& p = *t.player;
};

TEST_F(FlagCommandsTest, SetFlagAndAutoSetStr) {
    Run(u"<SetFlag:4:-2.75:>");
    Run(u"<SetFlag:99.4:1e300:>");     // the index rounds to 99
    Run(u"<AutoSetStr:-0.5:a,b  :>");  // -0.5 rounds to 0 (halves go to even)
    Run(u"<AutoSetStr:7::>");
    EXPECT_EQ(p.flags.Flag[4], -2.75);
    // The value is stored as given; only the index is rounded.
    EXPECT_EQ(p.flags.Flag[99], 1e300);
    EXPECT_EQ(p.flags.StrFlag[0], u"a,b  ");
    EXPECT_EQ(p.flags.StrFlag[7], u"");
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(FlagCommandsTest, CalcFlags) {
    // Division rounds both operands to integers, halves going to even, then truncates toward zero:
    // 7.5/2 becomes 8/2 = 4, 6.5/2 becomes 6/2 = 3, -7/2 gives -3 and 7/2.5 becomes 7/2 = 3. The
    // "==", "+", "-" and "*" operators work on the unrounded doubles, so 1.5*3 gives 4.5 and "=="
    // stores 2.5 as it stands.
    struct Case {
        double flag;
        const char16_t* op;
        const char16_t* value;
        double expected;
    } cases[] = {
        {7, u"/", u"2", 3},
        {-7, u"/", u"2", -3},
        {7.5, u"/", u"2", 4},  // 7.5 rounds to 8
        {6.5, u"/", u"2", 3},
        {7, u"/", u"-2", -3},
        {7, u"/", u"2.5", 3},  // 2.5 rounds to 2
        {1, u"/", u"3", 0},
        {-2147483648.0, u"/", u"1", -2147483648.0},
        {7, u"==", u"2.5", 2.5},
        {7, u"+", u"0.25", 7.25},
        {7, u"-", u"10", -3},
        {1.5, u"*", u"3", 4.5},
        {0.5, u"+", u"-0.25", 0.25},
        // Any other operator text does nothing.
        {7, u"=", u"1", 7},
        {7, u" +", u"1", 7},
        {7, u"//", u"2", 7},
        {7, u"", u"1", 7},
        {7, u"x", u"1", 7},
    };
    for (const auto& c : cases) {
        // Flag 3 is reset for each case, so no result carries over to the next.
        p.flags.Flag[3] = c.flag;
        // The operator is argument 0, the flag index argument 1 and the operand argument 2, as in
        // "<CalcFlags:+:3:0.25:>".
        const std::u16string line =
            u"<CalcFlags:" + std::u16string(c.op) + u":3:" + c.value + u":>";
        Run(line);
        EXPECT_EQ(p.flags.Flag[3], c.expected) << Utf16ToUtf8(line) << " on " << c.flag;
    }
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(FlagCommandsTest, CalcFlagsFaultsLeaveTheFlagUnchanged) {
    // A divisor of 0.5 rounds to 0. A value of 3e9 on either side of a division is outside the
    // 32-bit range. -2147483648 / -1 would give 2147483648, one past that range. The products and
    // differences here go past the double range. Each case raises one dialog and stores nothing.
    struct Case {
        double flag;
        const char16_t* line;
        const char* description;
    } cases[] = {
        {7, u"<CalcFlags:/:3:0:>", "0 で除算しました。"},
        {7, u"<CalcFlags:/:3:0.5:>", "0 で除算しました。"},  // 0.5 rounds to 0
        {3e9, u"<CalcFlags:/:3:2:>", "オーバーフローしました。"},
        {7, u"<CalcFlags:/:3:3e9:>", "オーバーフローしました。"},
        {-2147483648.0, u"<CalcFlags:/:3:-1:>", "オーバーフローしました。"},
        {1e300, u"<CalcFlags:*:3:1e300:>", "オーバーフローしました。"},
        {-1.7e308, u"<CalcFlags:-:3:1.7e308:>", "オーバーフローしました。"},
    };
    for (const auto& c : cases) {
        p.flags.Flag[3] = c.flag;
        // The count taken before the line ties exactly one dialog to this case.
        const size_t before = Dialogs();
        Run(c.line);
        ASSERT_EQ(Dialogs(), before + 1) << Utf16ToUtf8(c.line);
        // The dialog text holds more than the description, so only containment is checked.
        EXPECT_NE(Utf16ToUtf8(t.host.messages().back().text).find(c.description), std::string::npos)
            << Utf16ToUtf8(c.line);
        EXPECT_EQ(p.flags.Flag[3], c.flag) << Utf16ToUtf8(c.line);
    }
}

TEST_F(FlagCommandsTest, IndexOutsideTheTablesIsAnError) {
    // Each index must round to 0..99. 99.5 rounds to 100 and -0.6 to -1, and 3e9 fails to convert
    // at all. CompNum takes its index from argument 2 and JumpByFlag from argument 0.
    const char16_t* lines[] = {
        u"<SetFlag:100:1:>",     u"<SetFlag:-1:1:>",     u"<SetFlag:99.5:1:>",
        u"<AutoSetStr:-0.6:x:>", u"<AutoSetStr:100:x:>", u"<CalcFlags:+:100:1:>",
        u"<CalcFlags:/:-1:1:>",  u"<CompNum:1:2:100:>",  u"<JumpByFlag:-1:0:10001:10002:>",
        u"<GetTickCount:100:>",  u"<SetFlag:3e9:1:>",
    };
    // A whole copy of the flags, so that any write by a failing line shows.
    const FlagState before = p.flags;
    for (const char16_t* line : lines) {
        const size_t dialogs = Dialogs();
        Run(line);
        ASSERT_EQ(Dialogs(), dialogs + 1) << Utf16ToUtf8(line);
        // The recorded answer shows that the dialog used the queued Ignore.
        EXPECT_EQ(t.host.messages().back().answer, "Ignore");
    }
    EXPECT_EQ(p.flags.Flag, before.Flag);
    EXPECT_EQ(p.flags.StrFlag, before.StrFlag);
    // Even the failing JumpByFlag left the line unchanged.
    EXPECT_EQ(p.script.CurrentLine, 100);
}

TEST_F(FlagCommandsTest, CompNum) {
    // CompNum writes 1 if the first value equals the second, 0 if it is smaller and 2 if it is
    // larger, into the flag named by argument 2. The comparison uses the unrounded doubles: -0.5
    // and -0.25 give 0, whereas rounding both would give 0 and 0, and so 1.
    struct Case {
        const char16_t* line;
        double expected;
    } cases[] = {
        {u"<CompNum:2:2:10:>", 1},        {u"<CompNum:1:2:10:>", 0},     {u"<CompNum:3:2:10:>", 2},
        {u"<CompNum:-0.5:-0.25:10:>", 0}, {u"<CompNum:2.5:2.5:10:>", 1},
    };
    for (const auto& c : cases) {
        // -1 is a value CompNum never writes, so a line that wrote nothing would show.
        p.flags.Flag[10] = -1;
        Run(c.line);
        EXPECT_EQ(p.flags.Flag[10], c.expected) << Utf16ToUtf8(c.line);
    }
}

TEST_F(FlagCommandsTest, ConditionalJumps) {
    // 2.5 is chosen so that rounding would change the outcome: rounded to 2 it would match the "2"
    // case.
    p.flags.Flag[2] = 2.5;
    p.flags.StrFlag[1] = u"abc";
    struct Case {
        const char16_t* line;
        int landing;  // the label line that CurrentLine points at
    } cases[] = {
        {u"<CompStr:abc:abc:10001:10002:>", 5},
        {u"<CompStr:abc:ABC:10001:10002:>", 10},  // case-sensitive
        {u"<CompStr:abc:abc :10001:10002:>", 10},
        {u"<CompStr:%StrFlag01%:abc:10001:10002:>", 5},
        {u"<CompStr:a^b:a^b:10001:10002:>", 5},
        {u"<CompStr:::10001:10002:>", 5},  // two empty texts are equal
        {u"<JumpByFlag:2:2.5:10001:10002:>", 5},
        {u"<JumpByFlag:2:2:10001:10002:>", 10},  // exact, no rounding
        {u"<JumpByFlag:2:3:10001:10002:>", 10},
        {u"<JumpByFlag:2:2.5:7:8:>", 7},  // line indices work too
    };
    for (const auto& c : cases) {
        // Reset before each case, so a landing can only come from this line.
        p.script.CurrentLine = 100;
        Run(c.line);
        EXPECT_EQ(p.script.CurrentLine, c.landing) << Utf16ToUtf8(c.line);
    }
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(FlagCommandsTest, GetTickCountGivesTruncatedTenthsOfASignedTickCount) {
    // 123456 ms divided by 100 truncates to 1234.
    t.host.AdvanceClock(123456);
    Run(u"<GetTickCount:4:>");
    EXPECT_EQ(p.flags.Flag[4], 1234);
    // Past 2^31 ms the tick count reads negative; the quotient truncates
    // toward zero.
    t.host.AdvanceClock(2147483648LL - 123456 + 250);
    Run(u"<GetTickCount:4:>");
    // 2^31 + 250 ms read as a signed 32-bit value is -2147483398. Dividing by 100 truncates toward
    // zero to -21474833, where flooring would give -21474834.
    EXPECT_EQ(p.flags.Flag[4], (-2147483648LL + 250) / 100);
    EXPECT_EQ(p.flags.Flag[4], -21474833);
}

TEST_F(FlagCommandsTest, HoldSleepsWithoutYielding) {
    // The count before the holds must be unchanged after them, because holding advances the host
    // clock without yielding.
    const int yields = t.host.yieldCount();
    Run(u"<Hold:1000:>");
    EXPECT_EQ(t.host.now(), 1000);
    Run(u"<Hold:-1:>");  // a negative time holds for no time
    Run(u"<Hold:-100000:>");
    EXPECT_EQ(t.host.now(), 1000);
    Run(u"<Hold:2.5:>");  // rounds to 2
    EXPECT_EQ(t.host.now(), 1002);
    EXPECT_EQ(t.host.yieldCount(), yields);
    EXPECT_EQ(Dialogs(), 0u);
    // 3e9 is outside the integer range, so the line raises a dialog and no time passes.
    Run(u"<Hold:3e9:>");
    EXPECT_EQ(Dialogs(), 1u);
    EXPECT_EQ(t.host.now(), 1002);
}

// Loops run as whole scripts: flag 1 counts the body's runs, flag 2 counts
// the runs of the line after the loop.
TEST(Loops, BodyRunsAsTheIdsAndKeysSay) {
    // Flag 51 ends as the loop counter. In the matched cases where the start does not exceed the
    // limit, the body runs limit − start + 1 times and the counter ends at the limit, as in 1..3
    // giving 3 runs and 3, or -3..-1 giving 3 runs and -1.
    struct Case {
        const char* begin;
        const char* end;
        double bodyRuns;
        double counter;  // flag 51 after the loop
    } cases[] = {
        {"<BeginLoop:1:3:07:>", "<EndLoop:7:>", 3, 3},
        {"<BeginLoop:1:3:7:>", "<EndLoop:7:>", 1, 2},  // key 07:> matches no line
        {"<BeginLoop:1:3:05:>", "<EndLoop:05:>", 3, 3},
        {"<BeginLoop:0:2:12:>", "<EndLoop:12:>", 3, 2},
        {"<BeginLoop:1:3:123:>", "<EndLoop:123:>", 3, 3},  // key 23:>
        {"<BeginLoop:1:3:23:>", "<EndLoop:123:>", 3, 3},
        {"<BeginLoop:5:2:01:>", "<EndLoop:1:>", 1, 5},  // start above limit: once
        {"<BeginLoop:2:2:01:>", "<EndLoop:1:>", 1, 2},
        {"<BeginLoop:-3:-1:09:>", "<EndLoop:9:>", 3, -1},
        {"<BeginLoop:1:3:07:> ", "<EndLoop:7:>", 1, 2},  // trailing blank: no match
    };
    for (const auto& c : cases) {
        // A fresh player for each case, so the flags start at zero.
        TestPlayer t;
        const std::string script =
            std::string(c.begin) + "\n<CalcFlags:+:1:1:>\n" + c.end + "\n<CalcFlags:+:2:1:>\n<END>";
        EXPECT_EQ(t.RunScriptText(script), "end") << c.begin << " " << c.end;
        EXPECT_EQ(t.player->flags.Flag[1], c.bodyRuns) << c.begin << " " << c.end;
        // In every case the line after the loop runs exactly once.
        EXPECT_EQ(t.player->flags.Flag[2], 1) << c.begin << " " << c.end;
        EXPECT_EQ(t.player->flags.Flag[51], c.counter) << c.begin << " " << c.end;
    }
}

TEST(Loops, EmptyBodyDoesNotRepeatButCounts) {
    TestPlayer t;
    EXPECT_EQ(t.RunScriptText("<BeginLoop:1:3:07:>\n<EndLoop:7:>\n<CalcFlags:+:2:1:>\n<END>"),
              "end");
    EXPECT_EQ(t.player->flags.Flag[51], 2);
    EXPECT_EQ(t.player->flags.Flag[2], 1);
}

TEST(Loops, LaterBeginLoopWithTheSameIdWins) {
    // Going back to the first <BeginLoop would reset the counter for ever.
    TestPlayer t;
    // Caps the run, so a loop that never ended would stop rather than hang.
    t.host.maxLines = 1000;
    EXPECT_EQ(t.RunScriptText("<BeginLoop:1:2:07:>\n<CalcFlags:+:1:1:>\n<BeginLoop:1:2:07:>\n"
                              "<CalcFlags:+:2:1:>\n<EndLoop:7:>\n<END>"),
              "end");
    // Flag 1 sits before the second BeginLoop and runs once; flag 2 sits after it and runs for
    // each pass.
    EXPECT_EQ(t.player->flags.Flag[1], 1);
    EXPECT_EQ(t.player->flags.Flag[2], 2);
}

TEST(Loops, NonIntegerIdsAndLimitsAreRoundedByTheDispatcher) {
    TestPlayer t;
    t.host.QueueAnswer(MessageAnswer::Ignore);  // 40000 is an overflow: the limit reads 0
    // The second BeginLoop rounds its id 0.5 to 0 and its limit 2.5 to 2, and its EndLoop id 5.5
    // rounds to 6.
    EXPECT_EQ(t.RunScriptText("<SetFlag:51:9:>\n<BeginLoop:1:40000:01:>\n<BeginLoop:0.5:2.5:06:>\n"
                              "<CalcFlags:+:1:1:>\n<EndLoop:5.5:>\n<END>"),
              "end");
    ASSERT_EQ(t.host.messages().size(), 1u);
    // Flag 52 holds the limit of the latest loop, 2 after rounding.
    EXPECT_EQ(t.player->flags.Flag[52], 2);
    EXPECT_EQ(t.player->flags.Flag[1], 3);  // 0, 1, 2
}

}  // namespace
}  // namespace kobri
