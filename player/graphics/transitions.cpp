#include "player/graphics/transitions.h"

#include <algorithm>
#include <cmath>

#include "player/engine/player.h"
#include "player/graphics/effect_frames.h"
#include "player/graphics/interlace_reveal.h"
#include "player/graphics/random_sequence.h"

namespace kobri {

namespace {

// The state every loop reads: the player, and the logical screen as it
// stands at the moment of reading.
struct Transition {
    Player& player;
    GraphicsState& g = player.graphics;

    double W() const { return g.ScreenWidth; }
    double H() const { return g.ScreenHeight; }
    uint32_t Now() const { return player.TickCount(); }
    // Copies the w x h block at (x, y) of the composed frame onto Fore.
    void Copy(int x, int y, int w, int h) { CopyToFore(player, g.TextBuffer, x, y, w, h); }
    void CopyWholeFrame() { Copy(0, 0, static_cast<int>(W()), static_cast<int>(H())); }
    // A uniform value in [0, scale) from the player's one random sequence.
    double Random(double scale) { return scale * static_cast<double>(NextRandom(g.random)); }
    void End(uint32_t start, int frameMs, FrameEnd end) { EndFrame(player, start, frameMs, end); }
};

// Kind 2: one diagonal band of 16 x 2 blocks per frame, leaning one pixel
// to the right per row, sweeping from left to right.
void DiagonalSweep(Transition& t) {
    For16(R(-t.H()), R(t.W()), 16, [&](int16_t x0) {
        const uint32_t start = t.Now();
        For16(0, R(t.H()), 2, [&](int16_t y) { t.Copy(x0 + y, y, 16, 2); });
        t.End(start, 15, FrameEnd::YieldPresent);
    });
}

// Kind 3: the upper and lower halves of each 16-row band fill column by
// column, the lower half 8 pixels ahead; frame 16 repeats frame 0's columns
// one cell further right.
void BrickColumns(Transition& t) {
    For16(0, 16, 1, [&](int16_t k) {
        const uint32_t start = t.Now();
        For16(-8, R(t.W()), 16, [&](int16_t x0) {
            For16(0, R(t.H()), 16, [&](int16_t y0) {
                t.Copy(x0 + k, y0, 1, 8);
                t.Copy(x0 + 8 + k, y0 + 8, 1, 8);
            });
        });
        t.End(start, 35, FrameEnd::YieldPresent);
    });
}

// Kind 4: one 4-pixel stripe of every diagonal band per frame; frame 4
// repeats frame 0 one band further right.
void DiagonalStripes(Transition& t) {
    For16(0, 4, 1, [&](int16_t k) {
        const uint32_t start = t.Now();
        For16(R(-t.H()), R(t.W()), 16, [&](int16_t x0) {
            For16(0, R(t.H()), 2, [&](int16_t y) { t.Copy(x0 + y + 4 * k, y, 4, 2); });
        });
        t.End(start, 80, FrameEnd::YieldPresent);
    });
}

// Kind 5: the old screen goes black in interleaved rows (even rows from the
// left, odd rows from the right), then the new frame opens the other way.
// The first phase only presents; the second also yields.
void CombWipe(Transition& t) {
    For16(0, R(t.W()), 15, [&](int16_t x) {
        const uint32_t start = t.Now();
        For16(0, R(t.H()), 2, [&](int16_t y) {
            const int w = static_cast<int>(t.W());
            BlackLine(t.player, x, y, x + 15, y);
            BlackLine(t.player, w - x - 15, y + 1, w - x, y + 1);
        });
        t.End(start, 20, FrameEnd::Present);
    });
    // 645 is a fixed start, not derived from the screen width; the last
    // frame (x = -15) draws no black at all.
    For16(645, -15, -15, [&](int16_t x) {
        const uint32_t start = t.Now();
        t.CopyWholeFrame();
        For16(0, R(t.H()), 2, [&](int16_t y) {
            const int w = static_cast<int>(t.W());
            BlackLine(t.player, 0, y, x + 15, y);
            BlackLine(t.player, w, y + 1, w - x, y + 1);
        });
        t.End(start, 20, FrameEnd::YieldPresent);
    });
}

// Kind 6: a black wipe from the left with a ragged edge, then the new frame
// uncovered from the left with a ragged edge. Line ends fall between pixels
// and are rounded to the nearest one (halves to even).
void RaggedWipe(Transition& t) {
    For16(0, R(t.W()), 15, [&](int16_t x) {
        const uint32_t start = t.Now();
        For16(0, R(t.H()), 1, [&](int16_t y) {
            const double r = t.Random(20);
            BlackLine(t.player, x, y, RoundPixel(x + 15 + r), y);
        });
        t.End(start, 20, FrameEnd::Present);
    });
    For16(0, 680, 15, [&](int16_t x) {
        // This phase's frames start after the whole-frame copy.
        t.CopyWholeFrame();
        const uint32_t start = t.Now();
        For16(0, R(t.H()), 1, [&](int16_t y) {
            const double r = t.Random(20);
            BlackLine(t.player, static_cast<int>(t.W()), y, RoundPixel(x - 15 - r), y);
        });
        t.End(start, 20, FrameEnd::YieldPresent);
    });
}

// Kind 7: every row revealed from the left, each with its own ragged end.
void RaggedReveal(Transition& t) {
    For16(-30, 680, 5, [&](int16_t x) {
        const uint32_t start = t.Now();
        For16(0, R(t.H()), 1, [&](int16_t y) {
            const double r = t.Random(40);
            t.Copy(0, y, RoundPixel(x + 5 + r), 1);
        });
        t.End(start, 20, FrameEnd::Present);
    });
}

// Kinds 8 and 9: blinds. In frame k the first band's strip is
// c = R(k * ((extent / 16 + 16) / 16)) pixels deep and each later band lags
// one pixel behind the one before it; strips deeper than extent / 16 are
// not drawn (with a logical extent of 256 or more those bands were complete
// in an earlier frame; below it they never are).
int16_t CascadeDepth(int16_t k, double extent) {
    return R(k * ((extent / 16 + 16) / 16));
}

void CascadeRows(Transition& t) {
    For16(0, 16, 1, [&](int16_t k) {
        const uint32_t start = t.Now();
        int16_t c = CascadeDepth(k, t.H());
        For16(0, R(t.H()), 16, [&](int16_t y) {
            if (c <= t.H() / 16) t.Copy(0, y, static_cast<int>(t.W()), c);
            c = static_cast<int16_t>(std::max(c - 1, 0));
        });
        t.End(start, 50, FrameEnd::YieldPresent);
    });
}

void CascadeColumns(Transition& t) {
    For16(0, 16, 1, [&](int16_t k) {
        const uint32_t start = t.Now();
        int16_t c = CascadeDepth(k, t.W());
        For16(0, R(t.W()), 16, [&](int16_t x) {
            if (c <= t.W() / 16) t.Copy(x, 0, c, static_cast<int>(t.H()));
            c = static_cast<int16_t>(std::max(c - 1, 0));
        });
        t.End(start, 50, FrameEnd::YieldPresent);
    });
}

// Kinds 10 and 11: a square per point of a 24-pixel grid, growing by two
// pixels a frame from the point (10) or around it (11), until the 24 x 24
// squares of frame 12 tile the screen.
void Squares(Transition& t, bool centred) {
    For16(0, 12, 1, [&](int16_t k) {
        const uint32_t start = t.Now();
        const int offset = centred ? k : 0;
        For16(0, R(t.W()), 24, [&](int16_t x) {
            For16(0, R(t.H()), 24,
                  [&](int16_t y) { t.Copy(x - offset, y - offset, 2 * k, 2 * k); });
        });
        t.End(start, 50, FrameEnd::YieldPresent);
    });
}

}  // namespace

void RunTransition(Player& player, double kind) {
    EffectBusyScope busy(player);
    if (kind != std::floor(kind) || kind < 1 || kind > 11) return;
    Transition t{player};
    switch (static_cast<int>(kind)) {
        case 1:
            InterlaceReveal(player, player.graphics.TextBuffer, 50);
            break;
        case 2:
            DiagonalSweep(t);
            break;
        case 3:
            BrickColumns(t);
            break;
        case 4:
            DiagonalStripes(t);
            break;
        case 5:
            CombWipe(t);
            break;
        case 6:
            RaggedWipe(t);
            break;
        case 7:
            RaggedReveal(t);
            break;
        case 8:
            CascadeRows(t);
            break;
        case 9:
            CascadeColumns(t);
            break;
        case 10:
            Squares(t, false);
            break;
        case 11:
            Squares(t, true);
            break;
    }
}

}  // namespace kobri
