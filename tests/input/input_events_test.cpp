// Input handlers never throw into the host's event loop: a script error met
// while handling input reaches the error dialog as any script error does.
#include <gtest/gtest.h>

#include "platform/script_error.h"
#include "player/engine/dispatcher.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// The key handler first runs a step that fails `failures` times, under
// RunInputHandler as the player's own handlers run their bodies, then
// hands the key to the player.
struct FailingKeySink : InputSink {
    FailingKeySink(Player& p, int f) : player(p), failures(f) {}
    Player& player;
    int failures;
    int attempts = 0;
    void OnKeyDown(int vk, int shift) noexcept override {
        RunInputHandler(player, [&] {
            if (++attempts <= failures) throw ScriptError::Overflow();
        });
        player.OnKeyDown(vk, shift);
    }
    void OnKeyUp(int vk, int shift) noexcept override { player.OnKeyUp(vk, shift); }
    void OnMouseDown(int b, double x, double y) noexcept override { player.OnMouseDown(b, x, y); }
    void OnMouseMove(double x, double y) noexcept override { player.OnMouseMove(x, y); }
    void OnDoubleClick(double x, double y) noexcept override { player.OnDoubleClick(x, y); }
    void OnExitStripHover() noexcept override { player.OnExitStripHover(); }
    bool OnCloseRequest() noexcept override { return player.OnCloseRequest(); }
    void OnTimer(int id) noexcept override { player.OnTimer(id); }
};

TEST(InputHandlers, AScriptErrorInAHandlerReachesTheErrorDialog) {
    struct Case {
        const char* answers;
        int failures;
        const char* end;
        int attempts;
        double flag;  // set by the line after the wait
    } cases[] = {
        {"answer Ignore\n", 1, "end", 1, 5},
        {"answer Retry\nanswer Retry\n", 2, "end", 3, 5},
        // Abort ends the program once the handler has returned: the wait
        // never ends and the next line never runs.
        {"answer Abort\n", 1, "abort", 1, 0},
    };
    for (const Case& c : cases) {
        testing::TestPlayer t;
        FailingKeySink sink(*t.player, c.failures);
        t.host.SetInputSink(&sink);
        t.host.Queue(ParseScriptedEvents(std::string("key 13\n") + c.answers));
        EXPECT_EQ(t.RunScriptText("<Wait Keys>\n<SetFlag:1:5:>\n<END>"), c.end) << c.answers;
        EXPECT_EQ(sink.attempts, c.attempts) << c.answers;
        EXPECT_EQ(t.player->flags.Flag[1], c.flag) << c.answers;
        ASSERT_EQ(t.host.messages().size(), static_cast<size_t>(c.failures)) << c.answers;
        EXPECT_EQ(t.host.messages()[0].title, u"KOBRI Kernel");
        EXPECT_EQ(t.host.messages()[0].text, u"エラーが発生しました。\r\nオーバーフローしました。");
    }
}

}  // namespace
}  // namespace kobri
