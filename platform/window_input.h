#pragma once
// The one translation from the game window's events to engine input, used
// by the Qt window and by the test host alike, so that headless runs check
// the window's own rules rather than a copy of them: which part of the
// window a position falls in, what a double click is, and where a window
// position lies on the game screen.

#include "platform/host.h"

namespace kobri {

class WindowInput {
  public:
    void SetSink(InputSink* sink) { sink_ = sink; }
    InputSink* sink() const { return sink_; }

    void KeyDown(int virtualKey, int shiftState) noexcept;
    void KeyUp(int virtualKey, int shiftState) noexcept;
    // A press of button 1 (left), 2 (right) or 4 (middle) at a window
    // position. A press on the exit strip reaches the screen below it.
    void MousePress(int button, double x, double y) noexcept;
    // A move to a window position: over the exit strip it shows the exit
    // bar, elsewhere it is a move on the screen.
    void MouseMove(double x, double y) noexcept;
    // The second press of a double click: a press as well, then the double
    // click itself.
    void DoubleClick(int button, double x, double y) noexcept;
    // Title-bar close, Alt+F4, or a click on the exit bar; whether the
    // window may close.
    bool CloseRequest() noexcept;
    void Timer(int timerId) noexcept;

    // The invisible strip along the top edge (Image2): 640 x 16 pixels at
    // the window's top-left corner, whatever the window's size.
    static bool InExitStrip(double x, double y);

  private:
    InputSink* sink_ = nullptr;
};

}  // namespace kobri
