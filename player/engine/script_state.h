#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kobri {

// Indices 0..5002; 0..5000 are loaded, run and searched, 5001 and 5002 only
// ever receive the end sentinels of a long script.
inline constexpr int kScriptTableSize = 5003;
inline constexpr int kLastExecutableLine = 5000;

struct ScriptState {
    std::array<std::u16string, kScriptTableSize> ScriptLines;
    // The line executed last, or the target of the jump just requested.
    int16_t CurrentLine = 0;
    // The name LoadScript was last given: the script the table holds (or
    // was emptied for, when the file could not be read).
    std::u16string currentScript;
    // The label number of the last jump that found no label line. The
    // player goes on without a word; the route explorer reports it and
    // clears it.
    std::optional<double> missedLabel;
};

// The tick count as the script sees it: the host's clock, carried on
// without a jump across a restored state or a new host (Player::TickCount).
struct ClockState {
    uint32_t ticks = 0;      // the script's tick count at the last look
    uint32_t hostTicks = 0;  // the host's tick count at that look
};

// Start-up and shutdown state.
struct StartupState {
    int16_t BoundMode = 0;
    int16_t CloseTarget = 0;
    // The first script's name (what the launcher's Text1 carries).
    std::u16string scriptName;
    // Set once the execution loop has passed line 5000.
    bool idle = false;
};

}  // namespace kobri
