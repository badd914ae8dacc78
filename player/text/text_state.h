#pragma once
#include <cstdint>
#include <string>

namespace kobri {

// The text area, the pending position and the output settings.
struct TextState {
    double TextTop = 0;
    double TextLeft = 0;
    double TextBottom = 480;
    double TextRight = 640;
    double LocateX = -1;
    double LocateY = -1;
    int16_t CharSpace = 0;
    int16_t LineSpace = 0;
    bool StepTextMode = false;
    bool StepThisLine = false;
    bool StepAllowed = true;
    bool TextBusy = false;
    bool EndedWithLineFeed = false;
    uint32_t ShadowColor = 0;  // 0x00BBGGRR
    double ShadowOffsetX = 0;
    double ShadowOffsetY = 0;
    std::u16string HangingChars;
    std::u16string NoLineEndChars;
    bool KinsokuLookAhead = false;
};

// Page wait settings.
struct PageState {
    int16_t AutoPageTurn = 0;
    int16_t MessageSkipEnabled = 0;
};

}  // namespace kobri
