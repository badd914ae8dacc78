// The one translation from window events to engine input that the Qt
// window and the test host share.
#include "platform/window_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobri {
namespace {

struct Recorder : InputSink {
    std::vector<std::string> events;
    bool allowClose = false;
    void Add(std::string e) { events.push_back(std::move(e)); }
    static std::string At(double x, double y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    void OnKeyDown(int vk, int shift) noexcept override {
        Add("down " + std::to_string(vk) + "/" + std::to_string(shift));
    }
    void OnKeyUp(int vk, int) noexcept override { Add("up " + std::to_string(vk)); }
    void OnMouseDown(int b, double x, double y) noexcept override {
        Add("press " + std::to_string(b) + " " + At(x, y));
    }
    void OnMouseMove(double x, double y) noexcept override { Add("move " + At(x, y)); }
    void OnDoubleClick(double x, double y) noexcept override { Add("dbl " + At(x, y)); }
    void OnExitStripHover() noexcept override { Add("strip"); }
    bool OnCloseRequest() noexcept override {
        Add("close");
        return allowClose;
    }
    void OnTimer(int id) noexcept override { Add("timer " + std::to_string(id)); }
};

TEST(WindowInput, TheExitStripIsTheTopSixteenRowsOfTheFirst640Columns) {
    struct Case {
        double x, y;
        const char* event;
    } cases[] = {
        {0, 0, "strip"},        {639, 15, "strip"},   {639.5, 15.5, "strip"},
        {640, 0, "move 640,0"}, {0, 16, "move 0,16"}, {320, 240, "move 320,240"},
        {-1, 5, "move -1,5"},   {5, -1, "move 5,-1"},
    };
    for (const Case& c : cases) {
        Recorder sink;
        WindowInput input;
        input.SetSink(&sink);
        input.MouseMove(c.x, c.y);
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0], c.event) << c.x << "," << c.y;
    }
}

TEST(WindowInput, PressesAndDoubleClicks) {
    Recorder sink;
    WindowInput input;
    input.SetSink(&sink);
    // A press on the strip reaches the screen below; a button the engine
    // does not know is no press.
    input.MousePress(1, 10, 5);
    input.MousePress(0, 10, 5);
    // The second press of a double click is the double click alone: it
    // must not count as a second click.
    input.DoubleClick(1, 30, 40);
    input.DoubleClick(2, 50, 60);
    input.KeyDown(13, 1);
    input.KeyUp(13, 0);
    input.Timer(3);
    const std::vector<std::string> expected = {
        "press 1 10,5", "dbl 30,40", "dbl 50,60", "down 13/1", "up 13", "timer 3",
    };
    EXPECT_EQ(sink.events, expected);
}

TEST(WindowInput, AScaledScreenReportsGamePixels) {
    // A 640 x 480 screen shown twice as large on a 1600 x 1024 display:
    // bars of 160 pixels left and right, 32 above and below.
    ScreenPlacement placement;
    placement.left = 160;
    placement.top = 32;
    placement.scale = 2;
    placement.width = 640;
    placement.height = 480;
    placement.scaled = true;
    struct Case {
        double x, y;
        const char* event;
    } cases[] = {
        {160 + 201, 32 + 101, "move 100,50"},
        {160 + 1279.9, 32 + 959.9, "move 639,479"},
        // The bars belong to the nearest edge pixel; the top bar to the
        // exit strip.
        {5, 500, "move 0,234"},
        {1590, 1020, "move 639,479"},
        {800, 3, "strip"},
        {800, 32 + 31, "strip"},
        {800, 32 + 32, "move 320,16"},
    };
    for (const Case& c : cases) {
        Recorder sink;
        WindowInput input;
        input.SetSink(&sink);
        input.SetPlacement(placement);
        input.MouseMove(c.x, c.y);
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0], c.event) << c.x << "," << c.y;
    }
    Recorder sink;
    WindowInput input;
    input.SetSink(&sink);
    input.SetPlacement(placement);
    input.MousePress(1, 160 + 21, 32 + 41);
    input.DoubleClick(1, 2000, 2000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"press 1 10,20", "dbl 639,479"}));
}

TEST(WindowInput, CloseAsksTheEngineAndIsAllowedWithoutOne) {
    WindowInput input;
    EXPECT_TRUE(input.CloseRequest());
    Recorder sink;
    input.SetSink(&sink);
    EXPECT_FALSE(input.CloseRequest());
    sink.allowClose = true;
    EXPECT_TRUE(input.CloseRequest());
    EXPECT_EQ(sink.events, (std::vector<std::string>{"close", "close"}));
}

}  // namespace
}  // namespace kobri
