#include "player/windows/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/play_sound.h"
#include "platform/audio/sdl_audio.h"
#include "platform/qt/qt_strings.h"
#include "platform/system_clock.h"
#include "player/windows/form2.h"
#include "player/windows/form3.h"
#include "player/windows/form4.h"
#include "player/windows/held_input.h"

namespace kobri {

QtHost::QtHost(Form2& window, FontEngine& fonts, PictureDecoder& pictures)
    : window_(window),
      fonts_(fonts),
      pictures_(pictures),
      audio_(CreateSdlAudioBackend([this](uint32_t ms) { EffectWait(ms); })),
      media_(*audio_),
      repaintTimer_(std::make_unique<QTimer>()) {
    repaintTimer_->setSingleShot(true);
    QObject::connect(repaintTimer_.get(), &QTimer::timeout, &window_, [this] {
        RepaintPending(Repaint::Due);
        if (window_.repaintPending()) repaintTimer_->start();
    });
}

QtHost::~QtHost() = default;

// Since the system started, not since the player did: games take "random"
// values from it before their first wait.
uint32_t QtHost::TickCount() {
    return SystemTickCount();
}

void QtHost::Sleep(int milliseconds) {
    // The window shows no change during the sleep: it shows the last ones
    // first.
    RepaintPending(Repaint::Now);
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtHost::YieldOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    RepaintPending(Repaint::Due);
    if (afterEvents) afterEvents();
}

void QtHost::WaitUntil(WaitReason, const std::function<bool()>& condition) {
    // Every condition the engine waits on is changed by a window event, a
    // timer or a WakeUp, so sleeping until the next event costs no CPU and
    // misses nothing. What the events drew shows before the next sleep.
    while (!condition()) {
        RepaintPending(Repaint::Now);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (afterEvents) afterEvents();
    }
}

void QtHost::RepaintPending(Repaint when) {
    if (!window_.repaintPending()) return;
    const Clock::time_point now = Clock::now();
    // A display shows no more frames than it refreshes; painting more often
    // (a reader skipping text presents thousands a second) only costs the
    // window system.
    if (when == Repaint::Due && now - lastPaint_ < RefreshInterval()) return;
    window_.RepaintPending();
    lastPaint_ = now;
}

std::chrono::duration<double> QtHost::RefreshInterval() const {
    const QScreen* display = window_.screen();
    const double hz = display && display->refreshRate() > 1 ? display->refreshRate() : 60;
    return std::chrono::duration<double>(1 / hz);
}

void QtHost::SetTimer(int timerId, int intervalMs) {
    mediaTimers_.erase(timerId);
    StartTimer(timerId, intervalMs);
}

void QtHost::SetMediaTimer(int timerId, int intervalMs) {
    mediaTimers_[timerId] = intervalMs;
    RunMediaTimers(true);
}

void QtHost::RunMediaTimers(bool restart) {
    const bool open = media_.AnyOpen();
    for (const auto& [timerId, intervalMs] : mediaTimers_) {
        const auto found = timers_.find(timerId);
        const bool running = found != timers_.end() && found->second->isActive();
        if (open && (restart || !running))
            StartTimer(timerId, intervalMs);
        else if (!open && running)
            found->second->stop();
    }
}

void QtHost::StartTimer(int timerId, int intervalMs) {
    auto& timer = timers_[timerId];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // Qt runs timers only while it handles events, never during a Sleep.
        QObject::connect(timer.get(), &QTimer::timeout, &window_, [this, timerId] {
            if (holdingInput_)
                missedTicks_.insert(timerId);
            else
                window_.input().Timer(timerId);
        });
    }
    timer->start(std::max(1, intervalMs));
}

void QtHost::KillTimer(int timerId) {
    // Stopped, not destroyed: a timer's own handler may kill it (the music
    // timer does, and starts it again), and a QTimer must not be deleted
    // while it is emitting.
    mediaTimers_.erase(timerId);
    if (const auto found = timers_.find(timerId); found != timers_.end()) found->second->stop();
}

void QtHost::WakeUp() {
    if (QAbstractEventDispatcher* dispatcher =
            QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        dispatcher->wakeUp();
}

void QtHost::SetInputSink(InputSink* sink) {
    window_.SetInputSink(sink);
}

void QtHost::Present(PixelView fore, const PixelRegion& changed) {
    window_.Present(fore, changed);
    lastPaint_ = Clock::now();
}

void QtHost::RequestRepaint(PixelView fore, const PixelRegion& changed) {
    window_.RequestRepaint(fore, changed);
    if (!repaintTimer_->isActive())
        repaintTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(RefreshInterval()));
}

void QtHost::SetCaption(const std::u16string& caption) {
    window_.setWindowTitle(ToQString(caption));
}

void QtHost::ResizeClientArea(int width, int height) {
    window_.ResizeClientArea(width, height);
}

void QtHost::SetExitBarVisible(bool visible) {
    window_.SetExitBarVisible(visible);
}

bool QtHost::SetFullScreen(bool on) {
    return window_.SetFullScreen(on);
}

WindowMetrics QtHost::Metrics() {
    // Before the window is shown its frame is not known yet: a title bar
    // and border of a classic desktop theme stand in.
    if (!window_.isVisible()) return WindowMetrics{19, 1};
    // The window manager draws the frame: its sizes show in the difference
    // between the frame and the client area (none on a platform without
    // frames, or in full screen).
    const QRect frame = window_.frameGeometry();
    const QRect client = window_.geometry();
    WindowMetrics m;
    m.borderSize = std::max(0, client.left() - frame.left());
    m.captionHeight = std::max(0, client.top() - frame.top() - m.borderSize);
    return m;
}

namespace {

// Centred on the game window's outer rectangle, as whole pixels.
void PlaceOver(const QWidget& game, QWidget& dialog) {
    const QRect outer = game.frameGeometry();
    dialog.move(outer.x() + outer.width() / 2 - dialog.width() / 2,
                outer.y() + outer.height() / 2 - dialog.height() / 2);
}

}  // namespace

std::optional<int> QtHost::ShowListDialog(const ListDialogRequest& request) {
    RepaintPending(Repaint::Now);
    Form3 dialog(&window_);
    dialog.SetEntries(request.entries);
    dialog.SetBackdrop(request.backdrop);
    dialog.SetScale(window_.screenScale());
    PlaceOver(window_, dialog);
    // Only OK with an entry selected closes it.
    dialog.exec();
    if (dialog.ListChoiceResult < 0) return std::nullopt;
    return dialog.ListChoiceResult;
}

std::optional<std::u16string> QtHost::ShowTextEntry(const TextEntryRequest& request) {
    RepaintPending(Repaint::Now);
    Form4 dialog(&window_);
    dialog.Ask(request.title, request.prompt, request.defaultText);
    dialog.SetBackdrop(request.backdrop);
    dialog.SetScale(window_.screenScale());
    PlaceOver(window_, dialog);
    dialog.exec();
    if (dialog.EntryText.empty()) return std::nullopt;
    return dialog.EntryText;
}

std::string QtHost::SendMediaCommand(std::string_view command) {
    std::string reply = media_.Send(command);
    RunMediaTimers(false);
    return reply;
}

// A sound that is waited for holds the game until it has played, as the
// player expects: no key, click or timer tick is handled meanwhile; they
// come after it, in their order, a timer's tick once. A close is the one
// exception: it ends the game at once rather than when the sound has ended.
void QtHost::PlaySound(std::string_view path, unsigned flags) {
    const bool waited = (flags & (kSoundAsync | kSoundLoop)) == 0;
    if (!waited || holdingInput_) {
        PlaySoundFile(*audio_, path, flags);
        return;
    }
    holdingInput_ = true;
    {
        HeldInput held(window_, *window_.Image1);
        PlaySoundFile(*audio_, path, flags);
    }
    holdingInput_ = false;
    for (const int timerId : missedTicks_) {
        QTimer::singleShot(0, &window_, [this, timerId] {
            const auto found = timers_.find(timerId);
            if (found != timers_.end() && found->second->isActive()) window_.input().Timer(timerId);
        });
    }
    missedTicks_.clear();
}

void QtHost::EffectWait(uint32_t milliseconds) {
    // What was drawn before the sound shows while it plays.
    RepaintPending(Repaint::Now);
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(milliseconds), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

MessageAnswer QtHost::ShowMessage(const MessageRequest& request) {
    RepaintPending(Repaint::Now);
    return ShowStandaloneMessage(&window_, request);
}

void QtHost::OnLineExecuted(int index, const std::u16string& line) {
    if (onLine) onLine(index, line);
}

void QtHost::EndProcess(EndReason reason) {
    std::fflush(nullptr);
    // The game may end from deep inside nested event loops; leaving at once
    // keeps Qt from tearing down windows that are still on the stack.
    std::_Exit(reason == EndReason::End || reason == EndReason::Closed ? 0 : 1);
}

MessageAnswer ShowStandaloneMessage(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(ToQString(request.title));
    box.setText(ToQString(request.text));
    box.setIcon(request.icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon);
    switch (request.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(request.defaultAnswer == MessageAnswer::Yes ? QMessageBox::Yes
                                                                             : QMessageBox::No);
            break;
        case MessageButtons::AbortRetryIgnore:
            box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
            box.setDefaultButton(QMessageBox::Abort);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Abort:
            return MessageAnswer::Abort;
        case QMessageBox::Retry:
            return MessageAnswer::Retry;
        case QMessageBox::Ignore:
            return MessageAnswer::Ignore;
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        default:
            // Closed with the title-bar button or Escape.
            if (request.buttons == MessageButtons::YesNo) return MessageAnswer::No;
            if (request.buttons == MessageButtons::AbortRetryIgnore) return MessageAnswer::Abort;
            return MessageAnswer::Ok;
    }
}

}  // namespace kobri
