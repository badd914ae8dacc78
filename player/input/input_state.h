#pragma once
#include <cstdint>

namespace kobri {

// Input buffers and the reader's pause flags.
struct InputState {
    int16_t KeyFlag = 0;
    double KeyCode = 0;
    double MouseButton = 0;
    double MouseX = 0;
    double MouseY = 0;
    int16_t SkipMode = 0;
    double PauseByEscape = 0;
    double PauseByCtrl = 0;
    double EffectBusy = 0;
    int16_t RightClickDisabled = 0;
    bool exitBarVisible = false;
};

// The on-screen and list choice menus.
struct ChoiceState {
    int16_t ChoiceActive = 0;
    int16_t ChoiceIndex = -1;
    double ChoiceOverride = 0;
    double SelectX = 20;
    double SelectY = 20;
    double SelectGap = 3;
};

}  // namespace kobri
