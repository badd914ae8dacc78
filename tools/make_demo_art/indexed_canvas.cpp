/*
 * A canvas where each pixel holds an index into a palette of at most 256 RGB colours, used to draw
 * demo art. Index 0 starts as black, and Color adds a colour the first time it is used. Every
 * drawing call writes through Set, which drops pixels outside the clip rectangle. Rgb expands the
 * indices to colours, and Mix blends two colours channel by channel.
 */
#include "indexed_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demo_art {

// The clip starts as the whole canvas, and the palette starts with black at index 0, which every
// pixel holds at first.
IndexedCanvas::IndexedCanvas(int width, int height)
    : width_(width),
      height_(height),
      indices_(static_cast<size_t>(width) * height, 0),
      palette_{0x000000},
      clip_{0, 0, width, height} {}

uint8_t IndexedCanvas::Color(uint32_t rgb) {
    // The top byte is dropped, so 0xFF123456 and 0x123456 share one entry.
    rgb &= 0xFFFFFF;
    const auto found = std::find(palette_.begin(), palette_.end(), rgb);
    if (found != palette_.end()) return static_cast<uint8_t>(found - palette_.begin());
    // Indices are uint8_t, so a 257th distinct colour throws instead of wrapping around.
    if (palette_.size() == 256) throw std::length_error("more than 256 colours in one picture");
    palette_.push_back(rgb);
    return static_cast<uint8_t>(palette_.size() - 1);
}

void IndexedCanvas::Set(int x, int y, uint8_t index) {
    // Points outside the clip are ignored, so shapes may extend past the canvas.
    if (x < clip_.left || y < clip_.top || x >= clip_.right || y >= clip_.bottom) return;
    indices_[static_cast<size_t>(y) * width_ + x] = index;
}

void IndexedCanvas::FillRect(int x, int y, int w, int h, uint8_t index) {
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Set(xx, yy, index);
}

void IndexedCanvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t index) {
    const int top = static_cast<int>(std::floor(cy - ry)),
              bottom = static_cast<int>(std::ceil(cy + ry));
    for (int y = top; y <= bottom; ++y) {
        // Each row is sampled at its pixel centre y+0.5, normalised by ry; rows whose centre lies
        // outside the ellipse are skipped.
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        for (int x = static_cast<int>(std::floor(cx - half));
             x <= static_cast<int>(std::ceil(cx + half)); ++x)
            if (std::abs(x + 0.5 - cx) <= half) Set(x, y, index);
    }
}

void IndexedCanvas::FillPolygon(const std::vector<Point>& points, uint8_t index) {
    for (int y = 0; y < height_; ++y) {
        const double sy = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // An edge counts only if it straddles the scanline, with one end at or above sy and
            // the other below; a shared vertex therefore counts once, and horizontal edges never
            // count.
            if ((a.second <= sy) == (b.second <= sy)) continue;
            crossings.push_back(a.first +
                                (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are filled in pairs (even-odd rule) over pixels whose centre is in [c0,
        // c1); for example, crossings 10.2 and 14.7 fill x = 10 to 14.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5));
                 x + 0.5 < crossings[i + 1]; ++x)
                Set(x, y, index);
    }
}

std::vector<uint32_t> IndexedCanvas::Rgb() const {
    std::vector<uint32_t> rgb(indices_.size());
    std::transform(indices_.begin(), indices_.end(), rgb.begin(),
                   [&](uint8_t i) { return palette_[i]; });
    return rgb;
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // Each channel is interpolated and rounded; for example, black and white at t = 0.5 give
        // 127.5, which rounds to 128, so the result is 0x808080.
        out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace demo_art
