#pragma once
// The real host: the game window, the event loop, the clock, message boxes.
#include <QElapsedTimer>
#include <memory>

class QWidget;

#include "platform/host.h"

namespace kobri {

class Form2;

class QtHost : public Host {
  public:
    QtHost(Form2& window, FontEngine& fonts, PictureDecoder& pictures);

    uint32_t TickCount() override;
    void Sleep(int milliseconds) override;
    void YieldOnce() override;
    void WaitUntil(const std::function<bool()>& condition) override;
    void Present(PixelView fore) override;
    void RequestRepaint(PixelView fore) override;
    void SetCaption(const std::u16string& caption) override;
    void ResizeClientArea(int width, int height) override;
    void SetExitBarVisible(bool visible) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    FontEngine& Fonts() override { return fonts_; }
    PictureDecoder& Pictures() override { return pictures_; }
    [[noreturn]] void EndProcess(EndReason reason) override;

  private:
    Form2& window_;
    FontEngine& fonts_;
    PictureDecoder& pictures_;
    QElapsedTimer clock_;
};

// A message box outside the game (second instance, start-up failures).
MessageAnswer ShowStandaloneMessage(QWidget* parent, const MessageRequest& request);

}  // namespace kobri
