// Who sets and clears which input state: each key, press and release in
// each state of the game (text running, paused, looking back, an effect
// drawing, the right button switched off), straight into the handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_player.h"

namespace kobri {
namespace {

// The shift-state bit for Alt, passed as OnKeyDown's second argument; on its own it is how
// Alt+Enter is recognised, and combined with InputSink::ShiftKey it is not.
constexpr int kAlt = InputSink::AltKey;

// Renders the seven fields the table checks into one string, so that one failed case prints every
// field at once. SA is read from the text state, the rest from the input state. For example,
// KeyFlag 1 and KeyCode 65 with all else zero give "KF=1 KC=65 MB=0 SA=0 SK=0 PE=0 PC=0".
std::string StateOf(const Player& p) {
    const InputState& in = p.input;
    // Casts to int, dropping any fraction; the fields compared here hold whole numbers.
    auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
    return "KF=" + n(in.KeyFlag) + " KC=" + n(in.KeyCode) + " MB=" + n(in.MouseButton) +
           " SA=" + n(p.text.StepAllowed) + " SK=" + n(in.SkipMode) +
           " PE=" + n(in.PauseByEscape) + " PC=" + n(in.PauseByCtrl);
}

// Each case gets a fresh TestPlayer, puts it in one game state by writing fields directly, sends
// exactly one event to the Player's handler (the host queue is not used), then compares the whole
// state string. Untouched state shows SA=1, as the Alt-alone case shows.
TEST(InputStateTable, EachEventInEachState) {
    using Setup = std::function<void(Player&)>;
    using Event = std::function<void(Player&)>;
    const Setup none = [](Player&) {};
    // TextBusy marks typewriter text still running; after a key, a left press or a middle press in
    // this state the table expects SA=0.
    const Setup typing = [](Player& p) { p.text.TextBusy = true; };
    // PauseByEscape=1 is the pause view, the same flag that Escape or a right press between
    // outputs sets.
    const Setup paused = [](Player& p) { p.input.PauseByEscape = 1; };
    const Setup effect = [](Player& p) { p.input.EffectBusy = 1; };
    // PauseByCtrl=1 is the look-back, which Ctrl between outputs sets.
    const Setup lookingBack = [](Player& p) { p.input.PauseByCtrl = 1; };
    // Keys are sent with no shift bits and presses always at (30, 40), so only the key code or
    // button differs between cases.
    auto key = [](int vk) { return [vk](Player& p) { p.OnKeyDown(vk, 0); }; };
    auto press = [](int b) { return [b](Player& p) { p.OnMouseDown(b, 30, 40); }; };
    struct Case {
        const char* what;
        Setup setup;
        Event event;
        const char* after;
    } cases[] = {
        {"key while text runs", typing, key(65), "KF=1 KC=65 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"key between outputs", none, key(13), "KF=1 KC=13 MB=0 SA=0 SK=0 PE=0 PC=0"},
        // Escape while typing finishes the text and is a key press.
        {"Escape while text runs", typing, key(27), "KF=1 KC=27 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"Escape between outputs pauses", none, key(27), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=1 PC=0"},
        {"Escape while paused resumes", paused, key(27), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"any key while paused only resumes", paused, key(65),
         "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"Alt alone is no key", none, key(18), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"Shift with skipping allowed", [](Player& p) { p.page.MessageSkipEnabled = 1; }, key(16),
         "KF=1 KC=16 MB=0 SA=0 SK=1 PE=0 PC=0"},
        {"Shift with skipping off is a key press", none, key(16),
         "KF=1 KC=16 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"Ctrl while text runs is a key press", typing, key(17),
         "KF=1 KC=17 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"Ctrl between outputs looks back", none, key(17), "KF=0 KC=17 MB=0 SA=1 SK=0 PE=0 PC=1"},
        {"key while an effect draws", effect, key(65), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"left press", none, press(1), "KF=1 KC=0 MB=1 SA=0 SK=0 PE=0 PC=0"},
        {"left press while paused only resumes", paused, press(1),
         "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"middle press finishes typing only", typing, press(4),
         "KF=0 KC=0 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"right press while text runs", typing, press(2), "KF=0 KC=0 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"right press between outputs pauses", none, press(2),
         "KF=0 KC=0 MB=0 SA=1 SK=0 PE=1 PC=0"},
        {"right press while paused resumes", paused, press(2),
         "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"switched-off right button does nothing",
         [](Player& p) {
             // TextBusy is set as well, so the case shows that a disabled right button does not
             // even finish the text: the ordinary right press while typing leaves SA=0, while this
             // one leaves SA=1.
             p.text.TextBusy = true;
             p.input.RightClickDisabled = 1;
         },
         press(2), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"press during the look-back", lookingBack, press(1),
         "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=1"},
        {"press while an effect draws", effect, press(1), "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"double click", typing, [](Player& p) { p.OnDoubleClick(1, 1); },
         "KF=0 KC=0 MB=0 SA=0 SK=0 PE=0 PC=0"},
        {"key up ends skipping and the look-back",
         [](Player& p) {
             // Both flags are set, so a single key up (Ctrl here) is shown to clear skipping and
             // the look-back together.
             p.input.SkipMode = 1;
             p.input.PauseByCtrl = 1;
         },
         [](Player& p) { p.OnKeyUp(17, 0); }, "KF=0 KC=0 MB=0 SA=1 SK=0 PE=0 PC=0"},
        {"key up while an effect draws",
         [](Player& p) {
             // While an effect draws, the key up is expected to leave SkipMode at 1.
             p.input.SkipMode = 1;
             p.input.EffectBusy = 1;
         },
         [](Player& p) { p.OnKeyUp(16, 0); }, "KF=0 KC=0 MB=0 SA=1 SK=1 PE=0 PC=0"},
    };
    for (const Case& c : cases) {
        testing::TestPlayer t;
        Player& p = *t.player;
        c.setup(p);
        c.event(p);
        EXPECT_EQ(StateOf(p), c.after) << c.what;
    }
}

// KeyFlag starts at 1, as if a key had been pressed earlier; Escape between outputs must pause and
// clear that press, so the pause is not read as a key afterwards.
TEST(InputStateTable, PauseClearsAnEarlierKeyPress) {
    testing::TestPlayer t;
    t.player->input.KeyFlag = 1;
    t.player->OnKeyDown(27, 0);
    EXPECT_EQ(t.player->input.PauseByEscape, 1);
    EXPECT_EQ(t.player->input.KeyFlag, 0);
}

TEST(InputStateTable, MovesFollowTheMouseAndTheTopStripShowsTheExitBar) {
    testing::TestPlayer t;
    Player& p = *t.player;
    // Hovering the top strip makes the host show the exit bar; the move after it is expected to
    // hide the bar and record the position.
    p.OnExitStripHover();
    EXPECT_TRUE(t.host.exitBarVisible());
    p.OnMouseMove(120, 300);
    EXPECT_FALSE(t.host.exitBarVisible());
    EXPECT_EQ(p.input.MouseX, 120);
    EXPECT_EQ(p.input.MouseY, 300);
    // Presses move the position too, even while an effect draws.
    p.input.EffectBusy = 1;
    p.OnMouseDown(1, 7, 8);
    EXPECT_EQ(p.input.MouseX, 7);
    EXPECT_EQ(p.input.MouseY, 8);
}

// Four states are tried: none, paused, an effect drawing, and a choice menu open. In each one,
// Alt+Enter must toggle full screen on and then off, with no key press recorded.
TEST(InputStateTable, AltEnterSwitchesFullScreenInEveryState) {
    const std::function<void(Player&)> states[] = {
        [](Player&) {},
        [](Player& p) { p.input.PauseByEscape = 1; },
        [](Player& p) { p.input.EffectBusy = 1; },
        [](Player& p) {
            // ChoiceActive -1 with two entries opens a menu; ChoiceIndex must stay 0, so Enter
            // must not pick or move an entry.
            p.choice.ChoiceActive = -1;
            p.choice.ChoiceCount = 2;
        },
    };
    // Each state gets its own player, and the index is streamed into each failure so that the
    // failing state can be told apart.
    for (size_t i = 0; i < std::size(states); ++i) {
        testing::TestPlayer t;
        Player& p = *t.player;
        states[i](p);
        // The first toggle sets FullScreenMode to -1 and the host's full-screen state on; the
        // second at 210 returns both to 0 and off.
        p.OnKeyDown(13, kAlt);
        EXPECT_EQ(p.graphics.FullScreenMode, -1) << i;
        EXPECT_TRUE(t.host.fullScreen()) << i;
        // It is no key press, and leaves an open menu alone.
        EXPECT_EQ(p.input.KeyFlag, 0) << i;
        EXPECT_EQ(p.choice.ChoiceIndex, 0) << i;
        p.OnKeyDown(13, kAlt);
        EXPECT_EQ(p.graphics.FullScreenMode, 0) << i;
        EXPECT_FALSE(t.host.fullScreen()) << i;
    }
    // Enter with other shift keys held is an ordinary key.
    testing::TestPlayer t;
    // Alt and Shift together are not the full-screen combination, so Enter reaches KeyCode like
    // any other key and FullScreenMode stays 0.
    t.player->OnKeyDown(13, kAlt | InputSink::ShiftKey);
    EXPECT_EQ(t.player->graphics.FullScreenMode, 0);
    EXPECT_EQ(t.player->input.KeyCode, 13);
}

}  // namespace
}  // namespace kobri
