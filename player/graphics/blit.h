#pragma once
// Block copies and lines on surfaces, clipped to both surfaces: where the
// source rectangle reaches outside the source, the destination keeps its
// pixels; drawing outside the destination does nothing.

#include <cstdint>

namespace kobri {

class Surface;

enum class RasterOp { Copy, And, Paint };  // SRCCOPY, SRCAND, SRCPAINT

struct BlitRect {
    int destX = 0, destY = 0;
    int width = 0, height = 0;
    int srcX = 0, srcY = 0;
};

// A width or height of 0 or less copies nothing.
void Blit(Surface& dest, const Surface& src, const BlitRect& rect, RasterOp op);

// The per-pixel reference the fast path is tested against.
void BlitReference(Surface& dest, const Surface& src, const BlitRect& rect, RasterOp op);

// A one-pixel line from (x1, y1) towards (x2, y2); the end point is not
// painted.
void DrawLine(Surface& dest, int x1, int y1, int x2, int y2, uint32_t pixel);

// SRCCOPY of the logical screen rectangle (0, 0, w, h) from src to dest.
void CopyScreen(Surface& dest, const Surface& src, double screenWidth, double screenHeight);

}  // namespace kobri
