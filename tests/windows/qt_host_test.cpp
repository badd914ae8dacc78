// The Qt host's event loop and screen roles, and input handlers that meet
// a script error inside the real window's event handling.
#include "player/windows/qt_host.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/bmp_decoder.h"
#include "platform/fixed_font_engine.h"
#include "platform/script_error.h"
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/windows/form2.h"
#include "support/audio_files.h"

namespace kobri {
namespace {

// The Qt host with message boxes answered at once, so that a test can see
// them without a modal loop.
class AnsweringHost : public QtHost {
  public:
    using QtHost::QtHost;
    std::vector<MessageRequest> shown;
    MessageAnswer ShowMessage(const MessageRequest& request) override {
        shown.push_back(request);
        return MessageAnswer::Ignore;
    }
};

struct TimerSink : InputSink {
    std::vector<int> timers;
    void OnKeyDown(int, int) noexcept override {}
    void OnKeyUp(int, int) noexcept override {}
    void OnMouseDown(int, double, double) noexcept override {}
    void OnMouseMove(double, double) noexcept override {}
    void OnDoubleClick(double, double) noexcept override {}
    void OnExitStripHover() noexcept override {}
    bool OnCloseRequest() noexcept override { return true; }
    void OnTimer(int id) noexcept override { timers.push_back(id); }
};

struct QtHostTest : ::testing::Test {
    FixedFontEngine fonts;
    BmpPictureDecoder pictures;
    Form2 window;
    AnsweringHost host{window, fonts, pictures};
};

TEST_F(QtHostTest, TimersFireOnlyWhileEventsAreHandled) {
    TimerSink sink;
    window.SetInputSink(&sink);
    host.SetTimer(7, 10);
    host.Sleep(60);
    EXPECT_TRUE(sink.timers.empty());
    host.WaitUntil(WaitReason::PageWait, [&] { return !sink.timers.empty(); });
    // Late by several intervals, it still fires once.
    EXPECT_EQ(sink.timers, std::vector<int>{7});
    host.KillTimer(7);
    host.Sleep(30);
    host.YieldOnce();
    EXPECT_EQ(sink.timers, std::vector<int>{7});
}

TEST_F(QtHostTest, WakeUpEndsAWaitThatNoWindowEventEnds) {
    std::atomic<bool> finished = false;
    bool gaveUp = false;
    // A safety net, so that a broken wake-up fails instead of hanging.
    QTimer::singleShot(5000, &window, [&] { gaveUp = true; });
    std::thread audio([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        host.WakeUp();
    });
    host.WaitUntil(WaitReason::Effect, [&] { return finished.load() || gaveUp; });
    audio.join();
    EXPECT_TRUE(finished.load());
    EXPECT_FALSE(gaveUp);
}

TEST_F(QtHostTest, FullScreenOnAndOff) {
    window.show();
    EXPECT_TRUE(host.SetFullScreen(true));
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(host.SetFullScreen(false));
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
}

// The same handler plumbing as on the test host: the script error of a key
// handler reaches the error dialog inside Qt's key event, and nothing is
// thrown into Qt.
TEST_F(QtHostTest, AScriptErrorInAKeyHandlerReachesTheErrorDialog) {
    ResourcePaths paths;
    Player player(host, paths);
    struct FailingKeySink : TimerSink {
        explicit FailingKeySink(Player& p) : player(p) {}
        Player& player;
        void OnKeyDown(int vk, int shift) noexcept override {
            RunInputHandler(player, [] { throw ScriptError::Overflow(); });
            player.OnKeyDown(vk, shift);
        }
    } sink(player);
    window.SetInputSink(&sink);
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, u"KOBRI Kernel");
    EXPECT_EQ(host.shown[0].text, u"エラーが発生しました。\r\nオーバーフローしました。");
    EXPECT_EQ(host.shown[0].buttons, MessageButtons::AbortRetryIgnore);
    // Ignore: the key still reached the player.
    EXPECT_EQ(player.input.KeyFlag, 1);
    EXPECT_EQ(player.input.KeyCode, 13);
}

// A waited sound holds the game: what the reader does meanwhile reaches it
// after the sound, in its order, and a timer that came due ticks once then.
// A close, from the window system or the exit bar, is taken at once, so
// that closing never waits for the sound to end.
TEST_F(QtHostTest, AWaitedSoundTakesACloseAtOnceAndHoldsTheRestUntilItEnds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string wave = folder.filePath(QStringLiteral("long.wav")).toStdString();
    std::ofstream(wave, std::ios::binary) << testing::MakeWave(22050, 1, 22050 * 3 / 2, 440);

    bool playing = false;
    struct OrderSink : TimerSink {
        const bool* playing = nullptr;
        std::vector<std::string> seen;
        void Note(const char* what) {
            seen.push_back(std::string(what) + (*playing ? " during" : " after"));
        }
        void OnKeyDown(int, int) noexcept override { Note("key"); }
        void OnMouseDown(int, double, double) noexcept override { Note("press"); }
        bool OnCloseRequest() noexcept override {
            Note("close");
            return false;
        }
        void OnTimer(int) noexcept override { Note("tick"); }
    } sink;
    sink.playing = &playing;
    window.SetInputSink(&sink);
    window.show();
    host.SetExitBarVisible(true);
    host.SetTimer(7, 200);
    QTimer::singleShot(100, &window, [&] {
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::mouseClick(window.Fore, Qt::LeftButton, {}, QPoint(300, 300));
        window.close();
        QTest::mouseClick(window.Image1, Qt::LeftButton, {}, QPoint(50, 8));
    });
    playing = true;
    host.PlaySound(wave, 0);
    playing = false;
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"close during", "close during"}));
    host.YieldOnce();
    ASSERT_GE(sink.seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sink.seen.begin() + 2, sink.seen.begin() + 5),
              (std::vector<std::string>{"key after", "press after", "tick after"}));
    host.KillTimer(7);
}

// The music timer ticks only while a media device is open: a game that
// waits without music is never woken by it. Opening a piece starts the
// ticks, closing it stops them, and the timer set meanwhile keeps its place.
TEST_F(QtHostTest, AMediaTimerTicksOnlyWhileADeviceIsOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string wave = folder.filePath(QStringLiteral("song.wav")).toStdString();
    std::ofstream(wave, std::ios::binary) << testing::MakeWave(22050, 1, 22050, 440);
    TimerSink sink;
    window.SetInputSink(&sink);
    auto runFor = [&](int milliseconds) {
        bool over = false;
        QTimer::singleShot(milliseconds, &window, [&] { over = true; });
        host.WaitUntil(WaitReason::PageWait, [&] { return over; });
    };
    host.SetMediaTimer(7, 10);
    runFor(100);
    EXPECT_TRUE(sink.timers.empty());
    host.SendMediaCommand("open \"" + wave + "\" alias ID1");
    runFor(100);
    EXPECT_FALSE(sink.timers.empty());
    host.SendMediaCommand("close ID1");
    sink.timers.clear();
    runFor(100);
    EXPECT_TRUE(sink.timers.empty());
    // Set again while a device is open, it ticks; killed, it does not come
    // back with the next device.
    host.SendMediaCommand("open \"" + wave + "\" alias ID1");
    host.SetMediaTimer(7, 10);
    runFor(100);
    EXPECT_FALSE(sink.timers.empty());
    host.KillTimer(7);
    host.SendMediaCommand("close ID1");
    host.SendMediaCommand("open \"" + wave + "\" alias ID1");
    sink.timers.clear();
    runFor(100);
    EXPECT_TRUE(sink.timers.empty());
    host.SendMediaCommand("close ID1");
}

}  // namespace
}  // namespace kobri
