#pragma once
// The one translation from the game window's events to engine input, used
// by the Qt window and by the test host alike, so that headless runs check
// the window's own rules rather than a copy of them: which part of the
// window a position falls in, what a double click is, and where a window
// position lies on the game screen.

#include "platform/host.h"

namespace kobri {

// Where the game screen lies in the window. The window shows it at its own
// size at the top-left corner, or (full screen) scaled by `scale` with its
// top-left corner at (left, top), width x height game pixels.
struct ScreenPlacement {
    double left = 0, top = 0;
    double scale = 1;
    int width = 0, height = 0;
    bool scaled = false;
};

class WindowInput {
  public:
    void SetSink(InputSink* sink) { sink_ = sink; }
    InputSink* sink() const { return sink_; }

    // The window shows the game screen as placed; positions are mapped onto
    // it from now on. A scaled screen reports whole game pixels, and a
    // position on the black bars around it the nearest pixel of its edge.
    void SetPlacement(const ScreenPlacement& placement) { placement_ = placement; }
    const ScreenPlacement& placement() const { return placement_; }
    // A window position as a game screen position.
    void ToGame(double windowX, double windowY, double& gameX, double& gameY) const;

    void KeyDown(int virtualKey, int shiftState) noexcept;
    void KeyUp(int virtualKey, int shiftState) noexcept;
    // A press of button 1 (left), 2 (right) or 4 (middle) at a window
    // position. A press on the exit strip reaches the screen below it.
    void MousePress(int button, double x, double y) noexcept;
    // A move to a window position: over the exit strip it shows the exit
    // bar, elsewhere it is a move on the screen. Window positions below.
    void MouseMove(double x, double y) noexcept;
    // The second press of a double click, which the window reports in
    // place of a press: it reaches the engine as the double click alone.
    void DoubleClick(int button, double x, double y) noexcept;
    // Title-bar close, Alt+F4, or a click on the exit bar; whether the
    // window may close.
    bool CloseRequest() noexcept;
    void Timer(int timerId) noexcept;

    // The invisible strip along the top edge (Image2): 640 x 16 pixels at
    // the game screen's top-left corner, whatever its size (game pixels).
    static bool InExitStrip(double x, double y);

  private:
    InputSink* sink_ = nullptr;
    ScreenPlacement placement_;
};

}  // namespace kobri
