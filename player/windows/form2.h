#pragma once
// The game window: Fore fills the client area; the grey exit bar Image1
// appears when the mouse touches the top strip Image2. In full screen the
// window covers the display and shows the game screen scaled to fit, its
// aspect kept, with black bars around it.
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include "platform/pixel_region.h"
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
    // Paints the changed region of the game screen at once (with any
    // region still waiting), and paints from these pixels until told
    // otherwise.
    void Present(PixelView fore, const PixelRegion& changed);
    // Paints from these pixels from now on; the changed region waits for
    // RepaintPending.
    void RequestRepaint(PixelView fore, const PixelRegion& changed);
    bool repaintPending() const { return !pending_.isEmpty(); }
    // Paints the regions handed over with RequestRepaint, at once.
    void RepaintPending();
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
    // The part of the window that shows a region of the game screen; the
    // whole window for pixels of another size than those shown so far.
    QRegion WindowRegion(PixelView fore, const PixelRegion& changed) const;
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
    QRegion pending_;  // in ForeView's pixels
};

}  // namespace kobri
