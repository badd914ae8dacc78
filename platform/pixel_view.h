#pragma once
// Pixels as the platform sees them: a rectangle of 0xFFRRGGBB words that
// someone else owns. Hosts show them, font engines draw into them, picture
// writers save them; none of them needs to know the player's surfaces.

#include <cstddef>
#include <cstdint>

namespace kobri {

// Read-only pixels. stride counts pixels (not bytes) from one row to the
// next; a view with no pixels has width or height 0.
struct PixelView {
    int width = 0;
    int height = 0;
    int stride = 0;
    const uint32_t* pixels = nullptr;

    bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    const uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
};

// Writable pixels, the same layout. Whoever draws clips to width x height.
struct PixelTarget {
    int width = 0;
    int height = 0;
    int stride = 0;
    uint32_t* pixels = nullptr;

    bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
    operator PixelView() const { return {width, height, stride, pixels}; }
};

// 0x00BBGGRR (a script colour) <-> 0xFFRRGGBB (a pixel).
constexpr uint32_t PixelFromColorRef(uint32_t colorRef) {
    return 0xFF000000u | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) |
           ((colorRef >> 16) & 0xFF);
}
constexpr uint32_t ColorRefFromPixel(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

}  // namespace kobri
