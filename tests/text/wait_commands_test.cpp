// <Wait Keys>, <Wait KeyIn> and <Wait Mouse>: which input ends which wait.
#include <gtest/gtest.h>

#include "text_test_support.h"

namespace kobri::texttest {
namespace {

TEST(WaitCommands, EachWaitEndsOnItsOwnInput) {
    using K = ScriptedEvent::Kind;
    struct Case {
        const char* command;
        std::vector<K> inputs;
        size_t consumed;  // how many inputs the wait takes before it ends
    } cases[] = {
        {"<Wait Keys>", {K::Key, K::Key}, 1},
        {"<Wait Keys>", {K::Click, K::Key}, 1},
        {"<Wait Keys>", {K::MiddleClick, K::Key, K::Key}, 2},
        {"<Wait KeyIn>", {K::Click, K::Key, K::Key}, 2},
        {"<Wait Mouse>", {K::Key, K::MiddleClick, K::Click, K::Key}, 3},
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        for (K kind : c.inputs) {
            ScriptedEvent e;
            e.kind = kind;
            e.virtualKey = 65;
            e.x = e.y = 50;
            fresh.host.Queue(e);
        }
        EXPECT_EQ(RunWithEnd(fresh, c.command), "end") << c.command;
        EXPECT_EQ(fresh.host.pendingEvents(), c.inputs.size() - c.consumed) << c.command;
    }
}

TEST(WaitCommands, WaitsClearTheirBufferFirst) {
    // Input that came before the wait does not end it.
    for (const char* command : {"<Wait Keys>", "<Wait KeyIn>", "<Wait Mouse>"}) {
        testing::TestPlayer fresh;
        fresh.player->input.KeyFlag = 1;
        fresh.player->input.KeyCode = 13;
        fresh.player->input.MouseButton = 1;
        EXPECT_EQ(RunWithEnd(fresh, command), "waiting") << command;
    }
}

TEST(WaitCommands, SkipModeReturnsAtOnce) {
    for (const char* command : {"<Wait Keys>", "<Wait KeyIn>", "<Wait Mouse>"}) {
        testing::TestPlayer fresh;
        fresh.player->input.SkipMode = 1;
        EXPECT_EQ(RunWithEnd(fresh, command), "end") << command;
    }
}

}  // namespace
}  // namespace kobri::texttest
