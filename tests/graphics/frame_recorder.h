#pragma once
// Records every frame an effect presents on the test host: its FNV-1a
// checksum, the virtual time, EffectBusy and the yields so far. Frames can
// also be written as PPM pictures to look at (KOBRI_FRAME_DIR names a
// folder for every frame of a run).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_host.h"
#include "player/engine/player.h"

namespace kobri::testing {

// 64-bit FNV-1a over the pixels row by row, each as four bytes, lowest
// first.
inline uint64_t FrameChecksum(PixelView v) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            for (int b = 0; b < 4; ++b) {
                h ^= (v.Row(y)[x] >> (8 * b)) & 0xFF;
                h *= 0x100000001B3ULL;
            }
    return h;
}

// A binary PPM; any image viewer or converter reads it.
inline bool WritePpm(const std::string& path, PixelView v) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << v.width << " " << v.height << "\n255\n";
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            const uint32_t p = v.Row(y)[x];
            const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                                 static_cast<char>(p)};
            out.write(rgb, 3);
        }
    return static_cast<bool>(out);
}

struct RecordedFrame {
    uint64_t checksum;
    int64_t time;
    double effectBusy;
    int yields;
};

class FrameRecorder {
  public:
    // name prefixes the files written under KOBRI_FRAME_DIR.
    FrameRecorder(TestHost& host, Player& player, std::string name = "frame")
        : host_(host), startTime_(host.now()), startYields_(host.yieldCount()) {
        const char* dir = std::getenv("KOBRI_FRAME_DIR");
        const std::string folder = dir ? dir : "";
        host.onPresent = [this, &player, name, folder](PixelView fore) {
            frames.push_back({FrameChecksum(fore), host_.now() - startTime_,
                              player.input.EffectBusy, host_.yieldCount() - startYields_});
            if (!folder.empty()) {
                char number[16];
                std::snprintf(number, sizeof number, "%03zu", frames.size() - 1);
                WritePpm(folder + "/" + name + "_" + number + ".ppm", fore);
            }
            if (afterFrame) afterFrame();
        };
    }
    ~FrameRecorder() { host_.onPresent = nullptr; }

    int64_t Elapsed() const { return host_.now() - startTime_; }
    int Yields() const { return host_.yieldCount() - startYields_; }

    std::vector<RecordedFrame> frames;
    // Runs after each frame has been recorded (tests may change Fore here).
    std::function<void()> afterFrame;

  private:
    TestHost& host_;
    int64_t startTime_;
    int startYields_;
};

}  // namespace kobri::testing
