// Window events as the game window delivers them. They only set flags (and
// draw on Fore for the reader's controls); the waiting loops notice.
#include "player/engine/player.h"
#include "player/engine/shutdown.h"

namespace kobri {

namespace {
constexpr int kLeftButton = 1;
}  // namespace

void Player::OnKeyDown(int virtualKey, int /*shiftState*/) {
    input.KeyFlag = 1;
    input.KeyCode = virtualKey;
    text.StepAllowed = false;
}

void Player::OnKeyUp(int /*virtualKey*/, int /*shiftState*/) {
    input.SkipMode = 0;
}

void Player::OnMouseDown(int button, double x, double y) {
    input.MouseX = x;
    input.MouseY = y;
    if (button == kLeftButton) {
        input.MouseButton = 1;
        input.KeyFlag = 1;
        text.StepAllowed = false;
    }
}

void Player::OnMouseMove(double x, double y) {
    if (input.exitBarVisible) {
        input.exitBarVisible = false;
        host.SetExitBarVisible(false);
    }
    input.MouseX = x;
    input.MouseY = y;
}

void Player::OnDoubleClick(double, double) {
    text.StepAllowed = false;
}

void Player::OnExitStripHover() {
    if (!input.exitBarVisible) {
        input.exitBarVisible = true;
        host.SetExitBarVisible(true);
    }
}

bool Player::OnCloseRequest() {
    return CloseRequest(*this);
}

}  // namespace kobri
