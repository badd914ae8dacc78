// Window events as the game window delivers them. They set flags, draw on
// Fore for the reader's controls and hand keys and moves to an open
// on-screen menu; the waiting loops notice. Each runs under
// RunInputHandler, so nothing a handler meets escapes into the host's
// event loop.
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/engine/shutdown.h"
#include "player/graphics/full_screen.h"
#include "player/graphics/screen_copies.h"
#include "player/input/choice_menu.h"
#include "player/input/reader_controls.h"
#include "player/sound/music.h"

namespace kobri {

namespace {
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kCtrl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
}  // namespace

void Player::OnKeyDown(int k, int shiftState) noexcept {
    RunInputHandler(*this, [&] {
        // Alt+Enter works in every state, even while an effect draws.
        if (shiftState == InputSink::AltKey && k == kEnter) {
            SetFullScreen(*this, static_cast<int16_t>(~graphics.FullScreenMode));
            return;
        }
        if (choice.ChoiceActive != 0) {
            MenuKey(*this, k);
            return;
        }
        if (input.EffectBusy == 1 || k == kAlt) return;
        if (k == kShift) input.SkipMode = page.MessageSkipEnabled;
        if (k == kEscape) {
            if (!text.TextBusy) {
                if (input.PauseByEscape != 1)
                    Pause(*this);
                else
                    Resume(*this);
                return;
            }
            text.StepAllowed = false;
        }
        if (input.PauseByEscape != 1) {
            input.KeyFlag = 1;
            input.KeyCode = k;
            // Ctrl between outputs looks back and is no key press for the
            // waits; while text runs it is an ordinary key press.
            if (k == kCtrl && !text.TextBusy) {
                if (input.PauseByCtrl == 0) StartLookBack(*this);
                input.KeyFlag = 0;
            }
            if (k != kEscape && k != kCtrl) text.StepAllowed = false;
        } else {
            // While paused a key only resumes.
            Resume(*this);
        }
    });
}

void Player::OnKeyUp(int /*virtualKey*/, int /*shiftState*/) noexcept {
    RunInputHandler(*this, [&] {
        if (input.EffectBusy == 1) return;
        if (input.PauseByCtrl == 1) {
            RestoreScreen(*this);
            input.PauseByCtrl = 0;
        }
        input.SkipMode = 0;
    });
}

void Player::OnMouseDown(int button, double x, double y) noexcept {
    RunInputHandler(*this, [&] {
        input.MouseX = x;
        input.MouseY = y;
        if (choice.ChoiceActive != 0) {
            // A press picks the highlighted entry; with none it does nothing.
            if (button == kLeftButton && choice.ChoiceIndex != -1) choice.ChoiceActive = 0;
            return;
        }
        if (input.EffectBusy == 1 || input.PauseByCtrl == 1) return;
        if (button == kRightButton && input.RightClickDisabled == 0) {
            if (text.TextBusy) {
                text.StepAllowed = false;
            } else if (input.PauseByEscape == 1) {
                Resume(*this);
                return;
            } else {
                Pause(*this);
            }
        }
        if (button == kLeftButton) {
            if (input.PauseByEscape == 1) {
                Resume(*this);
                return;
            }
            input.MouseButton = 1;
            input.KeyFlag = 1;
        }
        // A disabled right button does nothing at all.
        if (button != kRightButton) text.StepAllowed = false;
    });
}

void Player::OnMouseMove(double x, double y) noexcept {
    RunInputHandler(*this, [&] { MouseMoveSteps(*this, x, y); });
}

void Player::OnDoubleClick(double, double) noexcept {
    RunInputHandler(*this, [&] { text.StepAllowed = false; });
}

void Player::OnExitStripHover() noexcept {
    RunInputHandler(*this, [&] {
        if (!input.exitBarVisible) {
            input.exitBarVisible = true;
            host().SetExitBarVisible(true);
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
