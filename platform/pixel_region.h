#pragma once
// A part of a picture: a few rectangles of pixels. The engine says with it
// which part of the visible surface changed, and hosts copy and paint only
// that part: a typed character is one small rectangle, a whole frame one
// rectangle over the screen.
//
// A region holds at most kMaxRects rectangles. Adding one more merges
// rectangles into their bounding box, so a region only ever grows: it may
// cover pixels that did not change, never the other way round.

#include <array>
#include <span>

namespace kobri {

// x, y is the top-left pixel; a rectangle with no width or height is empty.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    bool operator==(const PixelRect&) const = default;
};

// The pixels both rectangles cover (empty when they do not meet).
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
PixelRect BoundingBox(const PixelRect& a, const PixelRect& b);
bool Contains(const PixelRect& outer, const PixelRect& inner);

class PixelRegion {
  public:
    static constexpr int kMaxRects = 4;

    PixelRegion() = default;
    explicit PixelRegion(const PixelRect& rect) { Add(rect); }

    // Empty rectangles are ignored.
    void Add(const PixelRect& rect);
    void Add(const PixelRegion& other);
    void Clear() { count_ = 0; }

    bool empty() const { return count_ == 0; }
    // Never overlapping ones that one of them contains; otherwise in no
    // particular order, and they may overlap.
    std::span<const PixelRect> rects() const {
        return {rects_.data(), static_cast<size_t>(count_)};
    }
    PixelRect bounds() const;
    // The part inside the rectangle.
    PixelRegion ClippedTo(const PixelRect& clip) const;
    // Whether every pixel of the rectangle lies in the region.
    bool Covers(const PixelRect& rect) const;

  private:
    void Append(const PixelRect& rect);
    void Remove(int index);

    std::array<PixelRect, kMaxRects> rects_{};
    int count_ = 0;
};

}  // namespace kobri
