#include "player/windows/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_strings.h"
#include "player/windows/form2.h"

namespace kobri {

QtHost::QtHost(Form2& window, FontEngine& fonts, PictureDecoder& pictures)
    : window_(window), fonts_(fonts), pictures_(pictures) {
    clock_.start();
}

QtHost::~QtHost() = default;

uint32_t QtHost::TickCount() {
    return static_cast<uint32_t>(clock_.elapsed());
}

void QtHost::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtHost::YieldOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::WaitUntil(WaitReason, const std::function<bool()>& condition) {
    // Every condition the engine waits on is changed by a window event, a
    // timer or a WakeUp, so sleeping until the next event costs no CPU and
    // misses nothing.
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtHost::SetTimer(int timerId, int intervalMs) {
    auto& timer = timers_[timerId];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // Qt runs timers only while it handles events, never during a Sleep.
        QObject::connect(timer.get(), &QTimer::timeout, &window_,
                         [this, timerId] { window_.input().Timer(timerId); });
    }
    timer->start(std::max(1, intervalMs));
}

void QtHost::KillTimer(int timerId) {
    timers_.erase(timerId);
}

void QtHost::WakeUp() {
    if (QAbstractEventDispatcher* dispatcher =
            QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        dispatcher->wakeUp();
}

void QtHost::Present(PixelView fore) {
    window_.Present(fore);
}

void QtHost::RequestRepaint(PixelView fore) {
    window_.RequestRepaint(fore);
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
    if (on)
        window_.showFullScreen();
    else
        window_.showNormal();
    return true;
}

WindowMetrics QtHost::Metrics() {
    // The window manager draws the frame: its sizes show in the difference
    // between the frame and the client area (none before the window is
    // shown, or on a platform without frames).
    const QRect frame = window_.frameGeometry();
    const QRect client = window_.geometry();
    WindowMetrics m;
    m.borderSize = std::max(0, client.left() - frame.left());
    m.captionHeight = std::max(0, client.top() - frame.top() - m.borderSize);
    return m;
}

// Form3 and Form4 are not built yet.
std::optional<int> QtHost::ShowListDialog(const ListDialogRequest&) {
    return std::nullopt;
}

std::optional<std::u16string> QtHost::ShowTextEntry(const TextEntryRequest&) {
    return std::nullopt;
}

// No audio back end is attached yet: no music device answers, no sound
// plays.
std::string QtHost::SendMediaCommand(std::string_view) {
    return std::string();
}

void QtHost::PlaySound(std::string_view, unsigned) {}

MessageAnswer QtHost::ShowMessage(const MessageRequest& request) {
    return ShowStandaloneMessage(&window_, request);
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
