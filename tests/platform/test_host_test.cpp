// The test host's clock, timers, dialogs and records: what every headless
// run relies on.
#include "platform/test_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fixed_font_engine.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Records what reaches the engine, with the virtual time it arrived at.
struct TimedSink : InputSink {
    explicit TimedSink(TestHost& h) : host(h) {}
    TestHost& host;
    std::vector<std::string> events;
    std::function<void()> onKeyDown;
    void Add(const std::string& e) { events.push_back(e + "@" + std::to_string(host.now())); }
    void OnKeyDown(int vk, int) noexcept override {
        Add("down " + std::to_string(vk));
        if (onKeyDown) onKeyDown();
    }
    void OnKeyUp(int vk, int) noexcept override { Add("up " + std::to_string(vk)); }
    void OnMouseDown(int, double, double) noexcept override { Add("press"); }
    void OnMouseMove(double, double) noexcept override { Add("move"); }
    void OnDoubleClick(double, double) noexcept override { Add("dbl"); }
    void OnExitStripHover() noexcept override { Add("strip"); }
    bool OnCloseRequest() noexcept override {
        Add("close");
        return false;
    }
    void OnTimer(int id) noexcept override { Add("timer " + std::to_string(id)); }
};

class TestHostTest : public ::testing::Test {
  protected:
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    TestHost host{fonts, pictures};
    TimedSink sink{host};
    void SetUp() override { host.SetInputSink(&sink); }
    void QueueText(const std::string& inputs) { host.Queue(ParseScriptedEvents(inputs)); }
};

TEST_F(TestHostTest, TimersFireInsideYieldsAndWaitsButNeverDuringSleep) {
    host.SetTimer(1, 500);
    host.Sleep(1200);
    EXPECT_TRUE(sink.events.empty());
    // A timer that is late fires once, not once per interval it missed.
    host.YieldOnce();
    host.YieldOnce();
    EXPECT_EQ(sink.events, std::vector<std::string>{"timer 1@1200"});

    // While the player waits, time passes towards the next timed input and
    // the timer fires on the way.
    QueueText("@3000 key 13\n");
    bool pressed = false;
    sink.onKeyDown = [&] { pressed = true; };
    host.WaitUntil(WaitReason::KeyWait, [&] { return pressed; });
    const std::vector<std::string> expected = {"timer 1@1200", "timer 1@1700", "timer 1@2200",
                                               "timer 1@2700", "down 13@3000", "up 13@3000"};
    EXPECT_EQ(sink.events, expected);

    host.KillTimer(1);
    host.AdvanceClock(2000);
    host.YieldOnce();
    EXPECT_EQ(sink.events, expected);
}

TEST_F(TestHostTest, AnEverRunningTimerDoesNotKeepAWaitAliveWithoutInput) {
    host.SetTimer(1, 500);
    QueueText("key 65\n");
    int keys = 0;
    sink.onKeyDown = [&] { ++keys; };
    try {
        host.WaitUntil(WaitReason::PageWait, [&] { return keys == 2; });
        FAIL() << "the wait should have stopped";
    } catch (const RunStopped& stop) {
        EXPECT_EQ(stop.why, RunStopped::Why::Waiting);
        ASSERT_TRUE(stop.wait.has_value());
        EXPECT_EQ(*stop.wait, WaitReason::PageWait);
        EXPECT_STREQ(WaitName(*stop.wait), "page-wait");
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(host.now(), 0);
}

// "dblclick" is the reader's whole double click, as a window delivers it:
// the first press, then, in a later turn of the event loop, the second
// press as the double-click event alone. A wait that the first press ends
// is over before the second arrives.
TEST_F(TestHostTest, ADoubleClickIsAPressThenTheDoubleClickAtTheNextYield) {
    for (const char* inputs : {"dblclick 5 5\n", "@40 dblclick 5 5\n"}) {
        SCOPED_TRACE(inputs);
        TestHost fresh(fonts, pictures);
        TimedSink events(fresh);
        fresh.SetInputSink(&events);
        fresh.Queue(ParseScriptedEvents(inputs));
        fresh.WaitUntil(WaitReason::MouseWait, [&] { return !events.events.empty(); });
        EXPECT_EQ(events.events, std::vector<std::string>{"press@" + std::to_string(fresh.now())});
        fresh.YieldOnce();
        const std::string at = "@" + std::to_string(fresh.now());
        EXPECT_EQ(events.events, (std::vector<std::string>{"press" + at, "dbl" + at}));
        EXPECT_EQ(fresh.pendingEvents(), 0u);
    }
    // A wait the first press does not end sees the second before any later
    // input.
    QueueText("dblclick 5 5\nkey 65\n");
    host.WaitUntil(WaitReason::KeyWait, [&] { return sink.events.size() >= 3; });
    EXPECT_EQ(sink.events, (std::vector<std::string>{"press@0", "dbl@0", "down 65@0", "up 65@0"}));
}

TEST_F(TestHostTest, DialogsTakeTheirAnswersFromTheInputs) {
    const ListDialogRequest list{{u"north", u"south", u"east"}, {}};
    const TextEntryRequest entry{u"Name", u"Who are you?", u"", {}};
    // Entries are counted from 1 in the inputs, from 0 by the engine.
    QueueText("choose 3\nwait 40\nenter 花子 さん\n");
    EXPECT_EQ(host.ShowListDialog(list), 2);
    EXPECT_EQ(host.ShowTextEntry(entry), u"花子 さん");
    EXPECT_EQ(host.now(), 40);

    struct Case {
        const char* inputs;
        bool listDialog;
        RunStopped::Why why;
        const char* message;
    } cases[] = {
        {"choose 4\n", true, RunStopped::Why::InputMismatch, "has no entry 4 (it has 3)"},
        {"choose 0\n", true, RunStopped::Why::InputMismatch, "has no entry 0"},
        {"enter x\n", true, RunStopped::Why::InputMismatch, "expected a choice"},
        {"answer OK\n", false, RunStopped::Why::InputMismatch, "expected a text"},
        {"enter\n", false, RunStopped::Why::InputMismatch, "empty text"},
        {"", true, RunStopped::Why::Waiting, "list dialog waits"},
        {"wait 5\n", false, RunStopped::Why::Waiting, "text-entry dialog waits"},
    };
    for (const Case& c : cases) {
        TestHost fresh(fonts, pictures);
        fresh.Queue(ParseScriptedEvents(c.inputs));
        try {
            if (c.listDialog)
                fresh.ShowListDialog(list);
            else
                fresh.ShowTextEntry(entry);
            ADD_FAILURE() << c.inputs << " was accepted";
        } catch (const RunStopped& stop) {
            EXPECT_EQ(stop.why, c.why) << c.inputs;
            EXPECT_NE(stop.message.find(c.message), std::string::npos) << stop.message;
            if (c.why == RunStopped::Why::Waiting) { EXPECT_EQ(stop.wait, WaitReason::Dialog); }
        }
    }
}

TEST_F(TestHostTest, RecordsMediaCommandsAndSoundsInOrder) {
    EXPECT_EQ(host.SendMediaCommand("open \"C:\\m.mid\" alias ID1"), "");
    host.PlaySound("/w/kobri.wav", 1);
    EXPECT_EQ(host.SendMediaCommand("play ID1"), "");
    EXPECT_EQ(host.mediaCommands(),
              (std::vector<std::string>{"open \"C:\\m.mid\" alias ID1", "play ID1"}));
    ASSERT_EQ(host.sounds().size(), 1u);
    EXPECT_EQ(host.sounds()[0].path, "/w/kobri.wav");
    EXPECT_EQ(host.sounds()[0].flags, 1u);
}

// A handler must not throw, so a stop the host raises inside one (here: a
// message box with no answer left) comes out of the host once the handler
// has returned; the rest of the event is not delivered.
TEST_F(TestHostTest, AStopInsideAHandlerIsRaisedAfterItReturns) {
    bool handlerReturned = false;
    sink.onKeyDown = [&] {
        try {
            host.ShowMessage({u"text", u"title", MessageButtons::Ok});
        } catch (const RunInterrupted&) {
        }
        handlerReturned = true;
    };
    QueueText("key 13\n");
    try {
        host.WaitUntil(WaitReason::KeyWait, [] { return false; });
        FAIL() << "the wait should have stopped";
    } catch (const RunStopped& stop) {
        EXPECT_EQ(stop.why, RunStopped::Why::Waiting);
        EXPECT_EQ(stop.wait, WaitReason::MessageBox);
    }
    EXPECT_TRUE(handlerReturned);
    EXPECT_EQ(sink.events, std::vector<std::string>{"down 13@0"});
}

// The screen holds what was handed over, region by region: pixels outside
// every region keep what an earlier region brought, as in a real window.
// A new size is shown whole.
TEST_F(TestHostTest, TheScreenIsBuiltFromTheRegionsHandedOver) {
    std::vector<uint32_t> fore(4 * 3, 0xFF000001u);
    const PixelView view{4, 3, 4, fore.data()};
    host.Present(view, PixelRegion({0, 0, 1, 1}));  // a new size: all of it
    std::fill(fore.begin(), fore.end(), 0xFF000002u);
    host.Present(view, PixelRegion({1, 1, 2, 1}));
    std::fill(fore.begin(), fore.end(), 0xFF000003u);
    host.RequestRepaint(view, PixelRegion({3, 2, 5, 5}));  // reaching outside
    const PixelView shown = host.shown();
    ASSERT_EQ(shown.width, 4);
    ASSERT_EQ(shown.height, 3);
    const uint32_t expected[3][4] = {{1, 1, 1, 1}, {1, 2, 2, 1}, {1, 1, 1, 3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shown.Row(y)[x], 0xFF000000u | expected[y][x]) << x << "," << y;
    ASSERT_EQ(host.presents().size(), 3u);
    EXPECT_TRUE(host.presents()[1].now);
    EXPECT_FALSE(host.presents()[2].now);
    EXPECT_EQ(host.presents()[1].region.bounds(), (PixelRect{1, 1, 2, 1}));
}

// At a wait the screen is compared with the pixels it should show; the
// first difference is kept, with where it was found.
TEST_F(TestHostTest, AChangeNeverPresentedIsFoundAtTheNextWait) {
    std::vector<uint32_t> fore(4 * 3, 0xFF000001u);
    const PixelView view{4, 3, 4, fore.data()};
    host.expectedScreen = [&] { return view; };
    host.Present(view, PixelRegion({0, 0, 4, 3}));
    // Each condition is false when the wait begins and true right after.
    int waits = 0;
    host.WaitUntil(WaitReason::KeyWait, [&] { return waits++ > 0; });
    EXPECT_EQ(host.shownMismatch(), "");
    fore[2 * 4 + 3] = 0xFF0000FFu;
    host.Present(view, PixelRegion({0, 0, 3, 3}));  // misses the corner
    waits = 0;
    host.WaitUntil(WaitReason::PageWait, [&] { return waits++ > 0; });
    EXPECT_EQ(host.shownMismatch(),
              "at page-wait (0 ms) the screen differs from Fore first at 3,2");
}

}  // namespace
}  // namespace kobri
