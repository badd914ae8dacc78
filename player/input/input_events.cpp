// Window events as the game window delivers them. They only set flags (and
// draw on Fore for the reader's controls); the waiting loops notice. Each
// runs under RunInputHandler, so nothing a handler meets escapes into the
// host's event loop.
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/engine/shutdown.h"
#include "player/sound/music.h"

namespace kobri {

namespace {
constexpr int kLeftButton = 1;
}  // namespace

// While an effect draws (EffectBusy), keys and presses are ignored: they
// would otherwise pile up as input the script has not yet asked for.
void Player::OnKeyDown(int virtualKey, int /*shiftState*/) noexcept {
    RunInputHandler(*this, [&] {
        if (input.EffectBusy == 1) return;
        input.KeyFlag = 1;
        input.KeyCode = virtualKey;
        text.StepAllowed = false;
    });
}

void Player::OnKeyUp(int /*virtualKey*/, int /*shiftState*/) noexcept {
    RunInputHandler(*this, [&] {
        if (input.EffectBusy == 1) return;
        input.SkipMode = 0;
    });
}

void Player::OnMouseDown(int button, double x, double y) noexcept {
    RunInputHandler(*this, [&] {
        input.MouseX = x;
        input.MouseY = y;
        if (input.EffectBusy == 1) return;
        if (button == kLeftButton) {
            input.MouseButton = 1;
            input.KeyFlag = 1;
            text.StepAllowed = false;
        }
    });
}

void Player::OnMouseMove(double x, double y) noexcept {
    RunInputHandler(*this, [&] {
        if (input.exitBarVisible) {
            input.exitBarVisible = false;
            host.SetExitBarVisible(false);
        }
        input.MouseX = x;
        input.MouseY = y;
    });
}

void Player::OnDoubleClick(double, double) noexcept {
    RunInputHandler(*this, [&] { text.StepAllowed = false; });
}

void Player::OnExitStripHover() noexcept {
    RunInputHandler(*this, [&] {
        if (!input.exitBarVisible) {
            input.exitBarVisible = true;
            host.SetExitBarVisible(true);
        }
    });
}

bool Player::OnCloseRequest() noexcept {
    bool mayClose = false;
    RunInputHandler(*this, [&] { mayClose = CloseRequest(*this); });
    return mayClose;
}

void Player::OnTimer(int timerId) noexcept {
    RunInputHandler(*this, [&] {
        if (timerId == kTimer1) Timer1Tick(*this);
    });
}

}  // namespace kobri
