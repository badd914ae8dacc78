#include "platform/window_input.h"

namespace kobri {

namespace {

constexpr double kExitStripWidth = 640;
constexpr double kExitStripHeight = 16;

// Window positions are game positions while the window shows the game
// screen at its own size; a scaled full screen maps them here.
struct GamePoint {
    double x, y;
};
GamePoint ToGame(double x, double y) {
    return {x, y};
}

}  // namespace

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
    const GamePoint p = ToGame(x, y);
    sink_->OnMouseDown(button, p.x, p.y);
}

void WindowInput::MouseMove(double x, double y) noexcept {
    if (!sink_) return;
    if (InExitStrip(x, y)) {
        sink_->OnExitStripHover();
        return;
    }
    const GamePoint p = ToGame(x, y);
    sink_->OnMouseMove(p.x, p.y);
}

void WindowInput::DoubleClick(int button, double x, double y) noexcept {
    if (!sink_) return;
    MousePress(button, x, y);
    const GamePoint p = ToGame(x, y);
    sink_->OnDoubleClick(p.x, p.y);
}

bool WindowInput::CloseRequest() noexcept {
    // Without an engine there is nothing to keep the window open for.
    return sink_ ? sink_->OnCloseRequest() : true;
}

void WindowInput::Timer(int timerId) noexcept {
    if (sink_) sink_->OnTimer(timerId);
}

}  // namespace kobri
