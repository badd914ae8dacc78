#pragma once
// What every animated effect shares: the EffectBusy flag for its whole run,
// loops over 16-bit variables, and the end of a frame (present, optionally
// after a yield, then pace the frame through FrameWait).

#include <cstdint>
#include <limits>

#include "platform/script_error.h"

namespace kobri {

class Player;
class Surface;

// EffectBusy is 1 from construction to destruction, so the input handlers
// leave Fore alone; it also goes back to 0 when a script error unwinds
// through the effect, or input would stay locked for the rest of the game.
class EffectBusyScope {
  public:
    explicit EffectBusyScope(Player& player);
    ~EffectBusyScope();
    EffectBusyScope(const EffectBusyScope&) = delete;
    EffectBusyScope& operator=(const EffectBusyScope&) = delete;

  private:
    Player& player_;
};

// for v = first to last step step, with a 16-bit loop variable: v runs while
// v <= last (v >= last for a negative step). The caller rounds the bounds
// once, before the loop starts. Like any 16-bit counter, stepping to a value
// the variable cannot hold is an overflow, even after the last pass.
template <typename Body>
void For16(int16_t first, int16_t last, int16_t step, Body&& body) {
    for (int32_t v = first; step > 0 ? v <= last : v >= last;) {
        body(static_cast<int16_t>(v));
        v += step;
        if (v > std::numeric_limits<int16_t>::max() || v < std::numeric_limits<int16_t>::min())
            throw ScriptError::Overflow();
    }
}

// A logical-screen extent rounded to a 16-bit loop bound (halves to even).
int16_t R(double value);
// A real coordinate rounded to a pixel, halves to even.
int RoundPixel(double value);

enum class FrameEnd {
    Present,       // present Fore only
    YieldPresent,  // let window events run, then present Fore
};

// The end of one frame that started at tick start: present as asked, then
// FrameWait for the rest of frameMs.
void EndFrame(Player& player, uint32_t start, int frameMs, FrameEnd end);

// Copies the w x h block at (x, y) of source to the same place on Fore.
void CopyToFore(Player& player, const Surface& source, int x, int y, int w, int h);
// A black one-pixel line on Fore, the end point not painted.
void BlackLine(Player& player, int x1, int y1, int x2, int y2);

}  // namespace kobri
