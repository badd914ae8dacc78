#pragma once
// The game window: Fore fills the client area; the grey exit bar Image1
// appears when the mouse touches the top strip Image2. In full screen the
// window covers the display and shows the game screen scaled to fit, its
// aspect kept, with black bars around it.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "platform/pixel_view.h"
#include "platform/window_input.h"

class QEventLoop;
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
    // The game screen's size; the window's client area in a window.
    void ResizeClientArea(int width, int height);
    void SetExitBarVisible(bool visible);
    // Full screen on or off. Going on waits (briefly, without taking input)
    // for the window system to show the window over the whole display;
    // false, with the window as it was, when it does not.
    bool SetFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    // How many times larger than its pixels the game screen is shown.
    double screenScale() const { return input_.placement().scale; }

    QWidget* Fore;
    QFrame* Image1;
    QLabel* Label1;
    QWidget* Image2;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Places the game screen, the exit strip and the exit bar in the window
    // and tells the input translation where the screen is.
    void Layout();
    void ShowWindowed();
    bool WaitForSize(QSize wanted);

    WindowInput input_;
    ForeView* foreView_;
    ExitStrip* exitStrip_;
    int gameWidth_ = 640;
    int gameHeight_ = 480;
    bool fullScreen_ = false;
    QPoint windowedAt_;  // the client area's top-left before full screen
    double labelPoints_ = 0;
    QEventLoop* sizeWait_ = nullptr;
    QSize wantedSize_;
};

}  // namespace kobri
