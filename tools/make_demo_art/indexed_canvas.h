#pragma once
// A picture of palette indices. Drawing in flat colours keeps the demo
// backgrounds small as RLE8 bitmaps and exact as sprite sheets.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace demo_art {

using Point = std::pair<double, double>;

class IndexedCanvas {
  public:
    IndexedCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint32_t>& palette() const { return palette_; }
    const std::vector<uint8_t>& indices() const { return indices_; }

    // The palette index of a 0x00RRGGBB colour, added when new. Index 0 is
    // black, the colour a fresh canvas holds.
    uint8_t Color(uint32_t rgb);

    uint8_t At(int x, int y) const { return indices_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, uint8_t index);  // nothing outside the canvas or the clip
    // Limits all drawing to a rectangle until ResetClip.
    void SetClip(int x, int y, int w, int h) { clip_ = {x, y, x + w, y + h}; }
    void ResetClip() { clip_ = {0, 0, width_, height_}; }
    void FillRect(int x, int y, int w, int h, uint8_t index);
    void FillEllipse(double cx, double cy, double rx, double ry, uint8_t index);
    // Even-odd fill of the polygon, sampled at pixel centres.
    void FillPolygon(const std::vector<Point>& points, uint8_t index);
    // Sets every pixel for which inside(x, y) holds.
    template <typename Inside>
    void FillWhere(Inside inside, uint8_t index) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (inside(x, y)) Set(x, y, index);
    }

    // Colours of all pixels, 0x00RRGGBB, row by row from the top.
    std::vector<uint32_t> Rgb() const;

  private:
    int width_;
    int height_;
    std::vector<uint8_t> indices_;
    std::vector<uint32_t> palette_;
    struct {
        int left, top, right, bottom;
    } clip_;
};

// Mixes two 0x00RRGGBB colours; t = 0 gives a, t = 1 gives b.
uint32_t Mix(uint32_t a, uint32_t b, double t);

// A small seeded generator, so every run draws the same pictures.
class Random {
  public:
    explicit Random(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }

  private:
    uint32_t state_;
};

}  // namespace demo_art
