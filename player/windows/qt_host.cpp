#include "player/windows/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_strings.h"
#include "player/windows/form2.h"

namespace kobri {

QtHost::QtHost(Form2& window, FontEngine& fonts, PictureDecoder& pictures)
    : window_(window), fonts_(fonts), pictures_(pictures) {
    clock_.start();
}

uint32_t QtHost::TickCount() {
    return static_cast<uint32_t>(clock_.elapsed());
}

void QtHost::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtHost::YieldOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::WaitUntil(const std::function<bool()>& condition) {
    // Every condition the engine waits on is changed by a window event, so
    // sleeping until the next event costs no CPU and misses nothing.
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
