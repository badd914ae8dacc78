// The game window paints only what the engine says changed: the region
// itself in a window, its scaled place in full screen with the bars left
// alone, and repaints handed over while the reader skips at most once per
// display refresh. What it shows is read back from the window's own
// backing store, not painted afresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/bmp_decoder.h"
#include "platform/fixed_font_engine.h"
#include "player/graphics/surface.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"

namespace kobri {
namespace {

// Every region the game screen's widget is asked to paint.
struct PaintLog : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// What the window system holds for the window now.
QImage OnScreen(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(uint32_t colorRef) {
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, colorRef >> 16);
}

struct ShownWindow : ::testing::Test {
    Form2 window;
    PaintLog log;
    Surface fore{640, 480};
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        fore.Fill(PixelFromColorRef(0x0000FF));
        window.Present(fore.view(), PixelRegion(fore.bounds()));
        window.Fore->installEventFilter(&log);
    }
};

TEST_F(ShownWindow, APresentPaintsItsRegionOnly) {
    fore.Fill(PixelFromColorRef(0xFF0000));                       // all of Fore changes ...
    window.Present(fore.view(), PixelRegion({100, 50, 12, 20}));  // ... one glyph is shown
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(100, 50, 12, 20));
    const QImage shown = OnScreen(window);
    EXPECT_EQ(shown.pixel(105, 60), Rgb(0xFF0000));
    EXPECT_EQ(shown.pixel(111, 69), Rgb(0xFF0000));
    EXPECT_EQ(shown.pixel(112, 60), Rgb(0x0000FF));
    EXPECT_EQ(shown.pixel(0, 0), Rgb(0x0000FF));

    // Two rectangles apart paint as two, not as their bounding box.
    log.regions.clear();
    PixelRegion two({0, 0, 5, 5});
    two.Add({600, 400, 5, 5});
    window.Present(fore.view(), two);
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(0, 0, 5, 5) + QRegion(600, 400, 5, 5));
    EXPECT_EQ(OnScreen(window).pixel(300, 200), Rgb(0x0000FF));
}

TEST_F(ShownWindow, RepaintsWaitAndGoTogetherWithTheNextPresent) {
    fore.Fill(PixelFromColorRef(0x00FF00));
    window.RequestRepaint(fore.view(), PixelRegion({0, 0, 10, 10}));
    QApplication::processEvents();
    EXPECT_TRUE(log.regions.empty());
    EXPECT_TRUE(window.repaintPending());
    window.Present(fore.view(), PixelRegion({20, 0, 10, 10}));
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(0, 0, 10, 10) + QRegion(20, 0, 10, 10));
    EXPECT_FALSE(window.repaintPending());
    // Pixels of another size are shown whole, whatever region comes with them.
    log.regions.clear();
    Surface smaller(320, 240, PixelFromColorRef(0xFFFFFF));
    window.Present(smaller.view(), PixelRegion({0, 0, 1, 1}));
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(window.Fore->rect()));
}

// In full screen a 600 x 400 screen is scaled into the display with bars
// above and below; a changed block repaints its scaled place (one game
// pixel more on each side for the smoothing), never the bars.
TEST_F(ShownWindow, InFullScreenAChangeRepaintsItsScaledPlaceAndNoBar) {
    ASSERT_TRUE(window.SetFullScreen(true));
    window.ResizeClientArea(600, 400);
    Surface game(600, 400, PixelFromColorRef(0x0000FF));
    window.Present(game.view(), PixelRegion(game.bounds()));
    QApplication::processEvents();
    const ScreenPlacement p = window.input().placement();
    ASSERT_TRUE(p.scaled);
    ASSERT_GT(p.top, 2) << "the display has the screen's shape: no bars to test";
    log.regions.clear();

    game.Fill(PixelFromColorRef(0xFF0000));
    window.Present(game.view(), PixelRegion({0, 0, 600, 2}));
    ASSERT_EQ(log.regions.size(), 1u);
    const QRect painted = log.regions[0].boundingRect();
    // The screen's first row in the window; the bar ends above it.
    const int top = static_cast<int>(std::lround(p.top));
    EXPECT_GE(painted.top(), top) << "a bar was painted";
    EXPECT_LE(painted.bottom(), p.top + 3 * p.scale + 1);
    const QImage shown = OnScreen(window);
    const int mid = shown.width() / 2;
    EXPECT_EQ(shown.pixel(mid, top - 1), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(mid, top), Rgb(0xFF0000));
    EXPECT_EQ(shown.pixel(mid, static_cast<int>(p.top + 200 * p.scale)), Rgb(0x0000FF));
    EXPECT_EQ(shown.pixel(mid, shown.height() - 1), qRgb(0, 0, 0));
    ASSERT_TRUE(window.SetFullScreen(false));
}

// While the engine hands over repaint after repaint and yields between
// them (a reader skipping text), the window paints no more often than the
// display refreshes, and everything handed over shows before a wait.
TEST(QtHostRepaints, AtMostOncePerRefreshAndAllOfThemBeforeAWait) {
    Form2 window;
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    QtHost host(window, fonts, pictures);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Surface fore(640, 480, PixelFromColorRef(0x000000));
    host.Present(fore.view(), PixelRegion(fore.bounds()));
    PaintLog log;
    window.Fore->installEventFilter(&log);

    const double hz = window.screen()->refreshRate() > 1 ? window.screen()->refreshRate() : 60;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        fore.SetPixel(i % 640, i / 640, PixelFromColorRef(0xFFFFFF));
        host.RequestRepaint(fore.view(), PixelRegion({i % 640, i / 640, 1, 1}));
        host.YieldOnce();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LE(static_cast<double>(log.regions.size()), took.count() * hz + 1)
        << "in " << took.count() << " s";

    bool woken = false;
    QTimer::singleShot(0, &window, [&] { woken = true; });
    host.WaitUntil(WaitReason::KeyWait, [&] { return woken; });
    EXPECT_FALSE(window.repaintPending());
    const QImage shown = OnScreen(window);
    for (int i : {0, 639, 640, 1999})
        EXPECT_EQ(shown.pixel(i % 640, i / 640), qRgb(255, 255, 255)) << i;
}

}  // namespace
}  // namespace kobri
