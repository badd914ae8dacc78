#pragma once
// A player on the test host sized as during play (client 640 x 480, logical
// screen 648 x 488), with helpers to write picture files and run lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "player/engine/dispatcher.h"
#include "player/graphics/window_size.h"
#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri::testing {

constexpr uint32_t Px(uint32_t rgb) {
    return 0xFF000000u | rgb;
}

class GraphicsTest : public ::testing::Test {
  protected:
    GraphicsTest() { ChangeWindowSize(P(), 640, 480); }

    Player& P() { return *tp.player; }
    GraphicsState& G() { return tp.player->graphics; }
    void Run(const std::u16string& line) { DispatchLine(P(), line); }

    // A 24-bit bitmap in the game folder; pixel colours 0x00RRGGBB.
    void WritePicture(const std::string& name, int width, int height,
                      const std::function<uint32_t(int, int)>& color) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels.push_back(color(x, y));
        tp.game.Write(name, Bmp24File(width, height, pixels));
    }

    TestPlayer tp;
};

// Every pixel of a 640 x 480 picture different: red-green carry x, blue and
// the rest of green carry y.
inline uint32_t Coded(int x, int y) {
    return static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y);
}

inline bool SamePixels(const Surface& a, const Surface& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

}  // namespace kobri::testing
