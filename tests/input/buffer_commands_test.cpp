// The script's reads of the input buffers: which branch each command takes
// after which input.
#include <gtest/gtest.h>

#include <string>

#include "support/test_player.h"

namespace kobri {
namespace {

// Each script ends by setting Flag(1) to 1 on its first branch and 2 on its
// second; labels 10001 and 10002 lead there.
constexpr const char* kBranches =
    "\n<SetFlag:1:2:>\n<END>\n//10001\n<SetFlag:1:1:>\n<END>\n";

TEST(BufferCommands, BranchesOnTheBuffers) {
    struct Case {
        const char* inputs;
        const char* script;
        double branch;
    } cases[] = {
        // The rectangle includes its borders: (10, 100) is in, (9, 50) is not.
        {"click 10 100", "<Wait Mouse>\n<InRect:10:10:100:100:10001:>", 1},
        {"click 100 10", "<Wait Mouse>\n<InRect:10:10:100:100:10001:>", 1},
        {"click 9 50", "<Wait Mouse>\n<InRect:10:10:100:100:10001:>", 2},
        {"click 50 101", "<Wait Mouse>\n<InRect:10:10:100:100:10001:>", 2},
        {"key 65", "<Wait KeyIn>\n<CheckKeyBuffer:10001:10002:>", 1},
        {"key 65", "<Wait KeyIn>\n<ClearKeyBuffer>\n<CheckKeyBuffer:10001:10002:>", 2},
        // A press sets the key flag as well.
        {"click 5 5", "<Wait Mouse>\n<CheckKeyBuffer:10001:10002:>", 1},
        {"click 5 5", "<Wait Mouse>\n<JumpByMouseBuffer:1:10001:10002:>", 1},
        {"click 5 5", "<Wait Mouse>\n<JumpByMouseBuffer:0:10001:10002:>", 2},
        {"click 5 5", "<Wait Mouse>\n<ClearMouseBuffer>\n<JumpByMouseBuffer:0:10001:10002:>", 1},
        // Right and middle presses and keys never fill the mouse buffer.
        {"key 65", "<Wait Keys>\n<JumpByMouseBuffer:0:10001:10002:>", 1},
    };
    for (const Case& c : cases) {
        testing::TestPlayer t;
        t.host.Queue(ParseScriptedEvents(c.inputs));
        EXPECT_EQ(t.RunScriptText(std::string(c.script) + kBranches), "end") << c.script;
        EXPECT_EQ(t.player->flags.Flag[1], c.branch) << c.inputs << " / " << c.script;
    }
}

TEST(BufferCommands, LetCopiesTheBuffersIntoFlags) {
    testing::TestPlayer t;
    t.host.Queue(ParseScriptedEvents("key 38\nmclick 3 3\nclick 4 4\n"));
    EXPECT_EQ(t.RunScriptText("<Wait KeyIn>\n<LetKeyBuffer:7:>\n<Wait Mouse>\n"
                              "<LetMouseBuffer:8:>\n<END>"),
              "end");
    EXPECT_EQ(t.player->flags.Flag[7], 38);
    EXPECT_EQ(t.player->flags.Flag[8], 1);

    // A flag index past the table is a script error; Ignore goes on.
    testing::TestPlayer bad;
    bad.host.Queue(ParseScriptedEvents("answer Ignore\nanswer Ignore\n"));
    EXPECT_EQ(bad.RunScriptText("<LetKeyBuffer:100:>\n<LetMouseBuffer:-1:>\n<SetFlag:1:9:>\n<END>"),
              "end");
    EXPECT_EQ(bad.host.messages().size(), 2u);
    EXPECT_EQ(bad.player->flags.Flag[1], 9);
}

TEST(BufferCommands, TheRightButtonSwitch) {
    testing::TestPlayer t;
    EXPECT_EQ(t.RunScriptText("<DisabledRightClick:2.5:>\n<END>"), "end");
    EXPECT_EQ(t.player->input.RightClickDisabled, 2);
    // Beyond 16 bits it is an overflow.
    testing::TestPlayer big;
    big.host.Queue(ParseScriptedEvents("answer Ignore\n"));
    EXPECT_EQ(big.RunScriptText("<DisabledRightClick:40000:>\n<END>"), "end");
    EXPECT_EQ(big.host.messages().size(), 1u);
    EXPECT_EQ(big.player->input.RightClickDisabled, 0);
}

}  // namespace
}  // namespace kobri
