#include "platform/window_input.h"

#include <algorithm>
#include <cmath>

namespace kobri {

namespace {
constexpr double kExitStripWidth = 640;
constexpr double kExitStripHeight = 16;
}  // namespace

void WindowInput::ToGame(double windowX, double windowY, double& gameX, double& gameY) const {
    const ScreenPlacement& p = placement_;
    if (!p.scaled || p.scale <= 0 || p.width <= 0 || p.height <= 0) {
        gameX = windowX;
        gameY = windowY;
        return;
    }
    // Scripts compare whole pixels, as the window reports them unscaled;
    // the bars belong to the edge next to them, so that a click there still
    // counts and the top bar still reaches the exit strip.
    gameX = std::clamp(std::floor((windowX - p.left) / p.scale), 0.0, p.width - 1.0);
    gameY = std::clamp(std::floor((windowY - p.top) / p.scale), 0.0, p.height - 1.0);
}

bool WindowInput::InExitStrip(double x, double y) {
    return x >= 0 && y >= 0 && x < kExitStripWidth && y < kExitStripHeight;
}

void WindowInput::KeyDown(int virtualKey, int shiftState) noexcept {
    if (sink_) sink_->OnKeyDown(virtualKey, shiftState);
}

void WindowInput::KeyUp(int virtualKey, int shiftState) noexcept {
    if (sink_) sink_->OnKeyUp(virtualKey, shiftState);
}

void WindowInput::MousePress(int button, double x, double y) noexcept {
    if (!sink_ || button == 0) return;
    double gx, gy;
    ToGame(x, y, gx, gy);
    sink_->OnMouseDown(button, gx, gy);
}

void WindowInput::MouseMove(double x, double y) noexcept {
    if (!sink_) return;
    double gx, gy;
    ToGame(x, y, gx, gy);
    if (InExitStrip(gx, gy)) {
        sink_->OnExitStripHover();
        return;
    }
    sink_->OnMouseMove(gx, gy);
}

void WindowInput::DoubleClick(int button, double x, double y) noexcept {
    // Only the first press of a double click is a press: a reader who
    // double-clicks to see a typed line at once must not also pass the
    // page wait after it.
    if (!sink_ || button == 0) return;
    double gx, gy;
    ToGame(x, y, gx, gy);
    sink_->OnDoubleClick(gx, gy);
}

bool WindowInput::CloseRequest() noexcept {
    // Without an engine there is nothing to keep the window open for.
    return sink_ ? sink_->OnCloseRequest() : true;
}

void WindowInput::Timer(int timerId) noexcept {
    if (sink_) sink_->OnTimer(timerId);
}

}  // namespace kobri
