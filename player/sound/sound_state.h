#pragma once

namespace kobri {

// The game window's music timer: every 500 ms it looks whether the music
// has ended and restarts it, which is how background music loops.
inline constexpr int kTimer1 = 1;
inline constexpr int kTimer1IntervalMs = 500;

struct SoundState {
    // Whether Timer1 runs. It starts with the game window and stops only
    // when the music is stopped.
    bool Timer1Enabled = false;
};

}  // namespace kobri
