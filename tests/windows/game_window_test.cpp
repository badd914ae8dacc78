// The game window with real Qt events: full screen with the game screen
// scaled and the mouse still reported in game pixels, held keys that repeat,
// the dialogs placed over the window, and a whole menu played through the
// engine on the Qt host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "platform/bmp_decoder.h"
#include "platform/fixed_font_engine.h"
#include "platform/qt/qt_translations.h"
#include "player/engine/player.h"
#include "player/graphics/surface.h"
#include "player/windows/form2.h"
#include "player/windows/form3.h"
#include "player/windows/form4.h"
#include "player/windows/qt_host.h"
#include "tests/windows/recording_sink.h"

namespace kobri {
namespace {

TEST(GameWindow, FullScreenScalesTheScreenAndKeepsMousePositionsInGamePixels) {
    Form2 w;
    RecordingSink sink;
    w.SetInputSink(&sink);
    // A window that is not shown cannot cover the display: it stays as it is.
    EXPECT_FALSE(w.SetFullScreen(true));
    EXPECT_FALSE(w.fullScreen());
    EXPECT_EQ(w.size(), QSize(640, 480));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect windowed = w.geometry();
    Surface fore(640, 480);
    fore.Fill(PixelFromColorRef(0x00FF00));
    w.Present(fore.view(), PixelRegion(fore.bounds()));

    ASSERT_TRUE(w.SetFullScreen(true));
    const QSize display = w.screen()->geometry().size();
    EXPECT_EQ(w.size(), display);
    const double scale = std::min(display.width() / 640.0, display.height() / 480.0);
    EXPECT_DOUBLE_EQ(w.screenScale(), scale);
    const double left = (display.width() - 640 * scale) / 2;
    const double top = (display.height() - 480 * scale) / 2;
    QTest::mouseClick(w.Fore, Qt::LeftButton, {},
                      QPoint(int(left + 100 * scale + 1), int(top + 50 * scale + 1)));
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back(), "press 1 100,50");
    // The exit bar's text, drawn larger, still fits its label.
    EXPECT_GE(w.Label1->contentsRect().width(),
              QFontMetrics(w.Label1->font()).horizontalAdvance(w.Label1->text()));
    EXPECT_GT(w.Label1->font().pointSizeF(), QLabel().font().pointSizeF());
    // The screen is drawn stretched over its place.
    const QImage shot = w.Fore->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(display.width() / 2, display.height() / 2)), QColor(0, 255, 0));

    ASSERT_TRUE(w.SetFullScreen(false));
    QTest::qWait(50);
    EXPECT_EQ(w.geometry(), windowed);
    sink.events.clear();
    QTest::mouseClick(w.Fore, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(sink.events, std::vector<std::string>{"press 1 100,50"});
}

TEST(GameWindow, AHeldKeyRepeatsItsKeyDownOnly) {
    Form2 w;
    RecordingSink sink;
    w.SetInputSink(&sink);
    w.show();
    for (bool repeat : {false, true, true}) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&w, &down);
        if (repeat) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&w, &up);
        }
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&w, &up);
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"down 40/0", "down 40/0", "down 40/0", "up 40"}));
}

// Keys a window would keep for itself (focus moves, the menu key) reach the
// script like any other.
TEST(GameWindow, TabAndShiftTabAreKeysOfTheGame) {
    Form2 w;
    RecordingSink sink;
    w.SetInputSink(&sink);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    sink.events.clear();
    QTest::keyClick(&w, Qt::Key_Tab);
    QTest::keyClick(&w, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"down 9/0", "up 9", "down 16/1", "down 9/1",
                                                     "up 9", "up 16"}));
}

// The Qt host, which runs a test's steps when the player first waits for
// the given reason: the steps then meet the wait whatever the machine's
// speed.
class WatchingHost : public QtHost {
  public:
    using QtHost::QtHost;
    void AtFirstWait(WaitReason reason, std::function<void()> steps) {
        reason_ = reason;
        steps_ = std::move(steps);
    }
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override {
        if (steps_ && reason == reason_) std::exchange(steps_, nullptr)();
        QtHost::WaitUntil(reason, condition);
    }

  private:
    WaitReason reason_ = WaitReason::KeyWait;
    std::function<void()> steps_;
};

struct HostFixture : ::testing::Test {
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    Form2 window;
    WatchingHost host{window, fonts, pictures};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kobri-window-" + std::to_string(getpid()));

    // A player for this script (as top.txt in a folder of its own), with
    // the window shown and its events going to the player.
    std::unique_ptr<Player> PlayerFor(const std::string& script) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "top.txt") << script;
        ResourcePaths paths;
        paths.appFolder = folder.string();
        paths.windowsFolder = folder.string();
        auto player = std::make_unique<Player>(host, paths);
        player->startup.scriptName = u"top.txt";
        window.SetInputSink(player.get());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return player;
    }
    void TearDown() override {
        window.SetInputSink(nullptr);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(HostFixture, TheFrameIsTheWindowsOwnOrAClassicOneBeforeItIsShown) {
    const WindowMetrics hidden = host.Metrics();
    EXPECT_EQ(hidden.captionHeight, 19);
    EXPECT_EQ(hidden.borderSize, 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const WindowMetrics shown = host.Metrics();
    EXPECT_EQ(shown.borderSize, window.geometry().left() - window.frameGeometry().left());
}

TEST_F(HostFixture, TheListDialogStandsCentredOverTheGameWindowOnItsBackdrop) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Surface backdrop(264, 113);
    backdrop.Fill(PixelFromColorRef(0x0000FF));
    ListDialogRequest request;
    request.entries = {u"北へ", u"南へ"};
    request.backdrop = backdrop.view();
    QPoint dialogAt;
    QColor corner;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<Form3*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialogAt = dialog->pos();
        corner = QColor(dialog->grab().toImage().pixel(2, 2));
        QListWidget* list = dialog->List1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    EXPECT_EQ(host.ShowListDialog(request), 1);
    const QRect outer = window.frameGeometry();
    EXPECT_EQ(dialogAt, QPoint(outer.x() + outer.width() / 2 - 264 / 2,
                               outer.y() + outer.height() / 2 - 113 / 2));
    EXPECT_EQ(corner, QColor(255, 0, 0));
}

TEST_F(HostFixture, TheTextEntryReturnsWhatWasTyped) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TextEntryRequest request;
    request.title = u"名前";
    request.prompt = u"名前を入力してください";
    request.defaultText = u"花子";
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<Form4*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->Text1, "Mio");
        QTest::keyClick(dialog->Text1, Qt::Key_Return);
    });
    EXPECT_EQ(host.ShowTextEntry(request), u"Mio");
}

// The engine on the Qt host: a menu, hovered and picked with the mouse,
// after Alt+Enter has put the window into full screen.
TEST_F(HostFixture, AMenuPlayedWithRealEventsInFullScreen) {
    const auto player = PlayerFor(
        "<SelectEX:3:a:10001:b:10002:c:10003:::::>\r\n<Jump to:5000:>\r\n"
        "//10001\r\n<SetFlag:1:1:>\r\n<Jump to:5000:>\r\n"
        "//10002\r\n<SetFlag:1:2:>\r\n<Jump to:5000:>\r\n"
        "//10003\r\n<SetFlag:1:3:>\r\n<Jump to:5000:>\r\n");
    bool gaveUp = false;
    host.AtFirstWait(WaitReason::Menu, [&] {
        // The switch is done when keyClick returns.
        QTest::keyClick(&window, Qt::Key_Return, Qt::AltModifier);
        // The third row (y 58.5 to 77.75) on the scaled screen.
        const ScreenPlacement p = window.input().placement();
        // The first window pixel whose top lies inside game pixel (300, 65).
        const QPoint at(int(std::ceil(p.left + 300 * p.scale)),
                        int(std::ceil(p.top + 65 * p.scale)));
        QMouseEvent move(QEvent::MouseMove, at, window.Fore->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.Fore, &move);
        QTest::mouseClick(window.Fore, Qt::LeftButton, {}, at);
    });
    QTimer::singleShot(5000, &window, [&] {
        gaveUp = true;
        player->choice.ChoiceActive = 0;
        player->choice.ChoiceIndex = 0;
    });
    player->RunGameWindow();
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(player->graphics.FullScreenMode, -1);
    EXPECT_EQ(player->flags.Flag[1], 3);
    EXPECT_EQ(player->input.MouseY, 65);
}

// Alt+Enter twice, as real key events while a script waits for a key: full
// screen shows a 640 x 480 game screen whatever the window's size was, and
// the second switch puts the window back as it was. Neither is a key press
// for the script.
TEST_F(HostFixture, AltEnterTwicePutsTheWindowBackAsItWas) {
    const auto player = PlayerFor("<ChangeWindowSize:600:400:>\r\n<Wait KeyIn>\r\n"
                                  "<LetKeyBuffer:1:>\r\n<Jump to:5000:>\r\n");
    QRect before;
    bool fullScreen = false;
    QSize foreInFullScreen;
    double screenWidthInFullScreen = 0;
    // One step after the other: each key is handled before keyClick returns.
    host.AtFirstWait(WaitReason::KeyWait, [&] {
        before = window.geometry();
        QTest::keyClick(&window, Qt::Key_Return, Qt::AltModifier);
        fullScreen = window.fullScreen() && window.size() == window.screen()->geometry().size();
        foreInFullScreen = QSize(player->graphics.Fore.width(), player->graphics.Fore.height());
        screenWidthInFullScreen = player->graphics.ScreenWidth;
        QTest::keyClick(&window, Qt::Key_Return, Qt::AltModifier);
        QTest::keyClick(&window, Qt::Key_A);
    });
    QTimer::singleShot(5000, &window, [&] { player->input.KeyCode = 1; });
    player->RunGameWindow();
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(foreInFullScreen, QSize(640, 480));
    EXPECT_EQ(screenWidthInFullScreen, 648);
    EXPECT_EQ(player->graphics.FullScreenMode, 0);
    EXPECT_EQ(before.size(), QSize(600, 400));
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(player->graphics.Fore.width(), 600);
    EXPECT_EQ(player->graphics.ScreenHeight, 408);
    EXPECT_EQ(player->flags.Flag[1], 65);
}

TEST(Translations, SystemButtonsSpeakTheReadersLanguage) {
    const QString english = QCoreApplication::translate("QPlatformTheme", "&Yes");
    QTranslator* installed = InstallQtTranslations(*QCoreApplication::instance(),
                                                   QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(installed, nullptr) << "qtbase_ja.qm was not found";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), english);
    // It stays owned by the application, which outlives every test.
    QCoreApplication::removeTranslator(installed);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), english);
}

}  // namespace
}  // namespace kobri
