#pragma once
// The game window: Fore fills the client area; the grey exit bar Image1
// appears when the mouse touches the top strip Image2.
#include <QWidget>

#include "platform/pixel_view.h"
#include "platform/window_input.h"

class QFrame;
class QLabel;

namespace kobri {

class InputSink;

class ForeView;
class ExitStrip;

class Form2 : public QWidget {
    Q_OBJECT
  public:
    Form2();
    void SetInputSink(InputSink* sink);
    // Where the window's events go: every control hands its events to this
    // one translation layer, which the test host uses as well.
    WindowInput& input() { return input_; }
    // Shows the pixels at once, and paints from them until told otherwise.
    void Present(PixelView fore);
    // Paints from these pixels from now on, at the next event processing.
    void RequestRepaint(PixelView fore);
    void ResizeClientArea(int width, int height);
    void SetExitBarVisible(bool visible);

    QWidget* Fore;
    QFrame* Image1;
    QLabel* Label1;
    QWidget* Image2;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    WindowInput input_;
    ForeView* foreView_;
    ExitStrip* exitStrip_;
};

}  // namespace kobri
