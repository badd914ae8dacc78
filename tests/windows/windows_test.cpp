// The Qt windows: launcher and game window plumbing, on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "platform/host.h"
#include "platform/qt/key_mapping.h"
#include "platform/qt/qt_services.h"
#include "player/graphics/surface.h"
#include "player/windows/form1.h"
#include "player/windows/form2.h"
#include "player/windows/qt_host.h"
#include "tests/windows/recording_sink.h"

namespace kobri {
namespace {

TEST(Form1, LauncherLayoutAndButtons) {
    Form1 f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KOBRI Kernel"));
    EXPECT_EQ(f.size(), QSize(455, 69));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("テキストファイルを指定してください"));
    EXPECT_EQ(f.Text1->geometry(), QRect(16, 24, 425, 18));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("開始"));
    EXPECT_TRUE(f.Command1->isDefault());
    EXPECT_EQ(f.Command2->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(f.Command2->geometry(), QRect(312, 48, 129, 17));

    f.Text1->setText(QStringLiteral("story.txt"));
    f.show();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.scriptName(), QStringLiteral("story.txt"));

    Form1 g;
    g.show();
    QTest::mouseClick(g.Command2, Qt::LeftButton);
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST(Form2, GameWindowControls) {
    Form2 w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ただいまヘッダ解析中です。少々お待ちください。"));
    EXPECT_FALSE(w.Image1->isVisibleTo(&w));
    EXPECT_EQ(w.Image1->geometry(), QRect(0, 0, 641, 17));
    EXPECT_EQ(w.Image2->geometry(), QRect(0, 0, 640, 16));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("終了するにはこの灰色のバーを押してください。"));
    // At its place, and wide enough for its whole text in the font it is
    // drawn with, whatever the desktop's font makes of it.
    EXPECT_EQ(w.Label1->geometry().topLeft(), QPoint(5, 2));
    EXPECT_EQ(w.Label1->height(), 17);
    EXPECT_GE(w.Label1->width(), 249);
    EXPECT_GE(w.Label1->contentsRect().width(),
              QFontMetrics(w.Label1->font()).horizontalAdvance(w.Label1->text()));
    w.ResizeClientArea(800, 600);
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_EQ(w.Fore->geometry(), QRect(0, 0, 800, 600));
}

TEST(Form2, EventsReachTheEngine) {
    Form2 w;
    RecordingSink sink;
    w.SetInputSink(&sink);
    w.show();

    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_A, Qt::ShiftModifier);
    QTest::mouseClick(w.Fore, Qt::RightButton, {}, QPoint(37, 120));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), QPointF(50, 60), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.Fore, &move);
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.Image2, &hover);
    const std::vector<std::string> expected = {
        // QTest presses and releases Shift around the shifted key.
        "down 13/0", "up 13",          "down 16/1",  "down 65/1", "up 65",
        "up 16",     "press 2 37,120", "move 50,60", "strip",
    };
    ASSERT_GE(sink.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sink.events[i], expected[i]) << i;

    // Clicking the exit bar asks to close; a refused close keeps the window.
    w.SetExitBarVisible(true);
    EXPECT_TRUE(w.Image1->isVisible());
    sink.events.clear();
    QTest::mouseClick(w.Image1, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(sink.events, std::vector<std::string>{"close"});
    sink.events.clear();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(sink.events, std::vector<std::string>{"close"});
}

// A double click as the window system delivers it (press, release, press,
// release, close enough together): the first press is a click, the second
// reaches the engine as the double click alone, on the screen and on the
// exit strip alike. On the exit bar the second press asks nothing more.
TEST(Form2, ADoubleClickIsOnePressAndTheDoubleClick) {
    Form2 w;
    RecordingSink sink;
    w.SetInputSink(&sink);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The pointer's moves on the way do not matter here.
    auto doubleClickAt = [&](QPoint at) {
        sink.events.clear();
        QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        std::erase_if(sink.events,
                      [](const std::string& e) { return e == "strip" || e.rfind("move", 0) == 0; });
        return sink.events;
    };
    EXPECT_EQ(doubleClickAt({10, 120}), (std::vector<std::string>{"press 1 10,120", "dbl"}));
    EXPECT_EQ(doubleClickAt({30, 5}), (std::vector<std::string>{"press 1 30,5", "dbl"}));
    w.SetExitBarVisible(true);
    EXPECT_EQ(doubleClickAt({100, 5}), std::vector<std::string>{"close"});
}

TEST(Form2, PresentShowsTheSurfacePixels) {
    Form2 w;
    w.show();
    Surface fore(640, 480);
    fore.Fill(PixelFromColorRef(0x0000FF));              // red
    fore.SetPixel(10, 10, PixelFromColorRef(0xFF0000));  // blue
    w.Present(fore.view(), PixelRegion(fore.bounds()));
    const QImage shot = w.Fore->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(0, 0, 255));
}

// Scripts read the tick count as time since the system started; /proc/uptime
// says the same in seconds, independently of the host's own clock.
TEST(QtHost, TickCountCountsFromSystemStart) {
    Form2 w;
    auto fonts = CreateQtFontEngine();
    auto pictures = CreateQtPictureDecoder();
    QtHost host(w, *fonts, *pictures);
    std::ifstream uptime("/proc/uptime");
    double seconds = 0;
    ASSERT_TRUE(uptime >> seconds);
    const uint32_t ticks = host.TickCount();
    const auto expected = static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000));
    // Both wrap at 2^32 ms; compare the difference as a 32-bit count.
    EXPECT_LT(std::abs(static_cast<int32_t>(ticks - expected)), 2000)
        << "tick count " << ticks << ", uptime " << seconds << " s";
}

TEST(KeyMapping, QtKeysBecomeVirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Shift, {}, 16},
        {Qt::Key_Control, {}, 17},
        {Qt::Key_Alt, {}, 18},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Up, {}, 38},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_A, {}, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_5, {}, 53},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_F1, {}, 0x70},
        {Qt::Key_unknown, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.key, c.mods), c.vk) << c.key;
    EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier | Qt::AltModifier),
              InputSink::ShiftKey | InputSink::AltKey);
}

}  // namespace
}  // namespace kobri

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
