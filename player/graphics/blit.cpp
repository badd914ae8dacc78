/*
 * Block copies with three raster operations, and one-pixel lines, on surfaces. Blit clips the
 * rectangle against both surfaces once and then works row by row. BlitReference does the same per
 * pixel against a snapshot of the source, as a slow comparison for Blit. Each drawing call records
 * what it touched with MarkChanged on the destination. CopyScreen copies the logical screen from
 * the origin.
 */
#include "player/graphics/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "player/graphics/surface.h"

namespace kobri {

namespace {

// BlitReference's per-pixel rule: Copy takes the source, And keeps only the bits set in both,
// Paint sets the bits of either.
inline uint32_t Combine(uint32_t d, uint32_t s, RasterOp op) {
    switch (op) {
        case RasterOp::Copy:
            return s;
        case RasterOp::And:
            return d & s;
        case RasterOp::Paint:
            return d | s;
    }
    return s;
}

}  // namespace

void Blit(Surface& dest, const Surface& src, const BlitRect& r, RasterOp op) {
    if (r.width <= 0 || r.height <= 0) return;
    // Clip the rectangle so that both its source and its destination lie
    // inside their surfaces; the rest is left alone.
    int64_t x0 = 0, y0 = 0, x1 = r.width, y1 = r.height;
    // x0 is the first column of the rectangle that is kept. For destX -3, srcX 5 and width 10, x0
    // is 3, so copying starts at destination column 0 and source column 8.
    x0 = std::max<int64_t>({x0, -static_cast<int64_t>(r.destX), -static_cast<int64_t>(r.srcX)});
    y0 = std::max<int64_t>({y0, -static_cast<int64_t>(r.destY), -static_cast<int64_t>(r.srcY)});
    // x1 cuts columns that would pass the right edge of either surface. For a destination 640
    // wide, destX 635 and width 10, x1 is 5.
    x1 = std::min<int64_t>({x1, static_cast<int64_t>(dest.width()) - r.destX,
                            static_cast<int64_t>(src.width()) - r.srcX});
    y1 = std::min<int64_t>({y1, static_cast<int64_t>(dest.height()) - r.destY,
                            static_cast<int64_t>(src.height()) - r.srcY});
    // When nothing is left after clipping, nothing is marked changed.
    if (x0 >= x1 || y0 >= y1) return;
    const int w = static_cast<int>(x1 - x0);
    dest.MarkChanged({static_cast<int>(r.destX + x0), static_cast<int>(r.destY + y0), w,
                      static_cast<int>(y1 - y0)});
    // Copying a surface onto itself with overlap needs the right direction.
    const bool same = &dest == &src;
    // On one surface with the destination below the source, rows run bottom-up, so each source row
    // is read before it is overwritten.
    const bool upward = same && r.destY > r.srcY;
    for (int64_t k = 0; k < y1 - y0; ++k) {
        const int64_t yy = upward ? (y1 - 1 - k) : (y0 + k);
        uint32_t* d = dest.scanline(static_cast<int>(r.destY + yy)) + (r.destX + x0);
        const uint32_t* s = src.scanline(static_cast<int>(r.srcY + yy)) + (r.srcX + x0);
        switch (op) {
            case RasterOp::Copy:
                // memmove copies correctly even when a row overlaps itself on the same surface.
                std::memmove(d, s, static_cast<size_t>(w) * sizeof(uint32_t));
                break;
            case RasterOp::And:
                // On the same row with the destination to the right of the source, pixels are
                // combined right to left, so source pixels are read before they change.
                if (same && d > s)
                    for (int i = w - 1; i >= 0; --i) d[i] &= s[i];
                else
                    for (int i = 0; i < w; ++i) d[i] &= s[i];
                break;
            case RasterOp::Paint:
                if (same && d > s)
                    for (int i = w - 1; i >= 0; --i) d[i] |= s[i];
                else
                    for (int i = 0; i < w; ++i) d[i] |= s[i];
                break;
        }
    }
}

void BlitReference(Surface& dest, const Surface& src, const BlitRect& r, RasterOp op) {
    if (r.width <= 0 || r.height <= 0) return;
    // Reading a snapshot gives the same result as Blit for overlapping copies. The per-pixel
    // bounds checks stand in for Blit's clipping.
    const Surface copy = src;  // reads see the source as it was
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const int sx = r.srcX + x, sy = r.srcY + y, dx = r.destX + x, dy = r.destY + y;
            if (sx < 0 || sy < 0 || sx >= copy.width() || sy >= copy.height()) continue;
            if (dx < 0 || dy < 0 || dx >= dest.width() || dy >= dest.height()) continue;
            dest.SetPixel(dx, dy, Combine(dest.GetPixel(dx, dy), copy.GetPixel(sx, sy), op));
        }
}

void DrawLine(Surface& dest, int x1, int y1, int x2, int y2, uint32_t pixel) {
    // A line of zero length paints nothing and marks nothing.
    if (x1 == x2 && y1 == y2) return;
    // The box between both end points holds every pixel painted.
    dest.MarkChanged(
        {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1});
    // Bresenham from the start point; the last point is left unpainted.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    const int width = dest.width(), height = dest.height();
    // From (0,0) to (3,1), err starts at 2. The loop paints (0,0), (1,0) and (2,1), then stops at
    // (3,1) without painting it. Points outside the surface are skipped, but stepping goes on.
    while (!(x == x2 && y == y2)) {
        if (x >= 0 && y >= 0 && x < width && y < height) dest.scanline(y)[x] = pixel;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void CopyScreen(Surface& dest, const Surface& src, double screenWidth, double screenHeight) {
    BlitRect r;
    // The cast truncates the logical size: 639.9 becomes a width of 639.
    r.width = static_cast<int>(screenWidth);
    r.height = static_cast<int>(screenHeight);
    Blit(dest, src, r, RasterOp::Copy);
}

}  // namespace kobri
