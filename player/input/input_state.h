#pragma once
#include <array>
#include <cstdint>
#include <string>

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

// The on-screen and list choice menus, and the text-entry dialog's answer.
struct ChoiceState {
    int16_t ChoiceActive = 0;
    int16_t ChoiceIndex = 0;
    uint8_t ChoiceCount = 0;
    // Entries 0 to 4 are filled by each on-screen menu; 5 stays empty.
    std::array<std::u16string, 6> ChoiceTexts;
    double ChoiceOverride = 0;
    double SelectX = 20;
    double SelectY = 20;
    double SelectGap = 3;
    // The entry last confirmed in the list dialog.
    double ListChoiceResult = 0;
    // The text last confirmed in the text-entry dialog.
    std::u16string EntryText;
};

}  // namespace kobri
