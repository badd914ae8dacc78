#include "platform/pixel_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace kobri {

namespace {

int64_t Area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<int64_t>(r.width) * r.height;
}

// What merging two rectangles into their bounding box adds beyond what
// they cover: zero for rectangles that touch along a whole side or where
// one holds the other.
int64_t MergeWaste(const PixelRect& a, const PixelRect& b) {
    return Area(BoundingBox(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    if (a.empty() || b.empty() || left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect BoundingBox(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b.empty() ? PixelRect{} : b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    if (inner.empty()) return true;
    return !outer.empty() && outer.x <= inner.x && outer.y <= inner.y &&
           outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

void PixelRegion::Append(const PixelRect& rect) {
    rects_[count_++] = rect;
}

void PixelRegion::Remove(int index) {
    rects_[index] = rects_[count_ - 1];
    --count_;
}

void PixelRegion::Add(const PixelRect& added) {
    PixelRect rect = added;
    if (rect.empty()) return;
    // Most rectangles added (a glyph over its shadow, a line drawn again)
    // lie in one the region has.
    for (int i = 0; i < count_; ++i)
        if (Contains(rects_[i], rect)) return;
    for (;;) {
        bool merged = false;
        for (int i = 0; i < count_; ++i) {
            if (Contains(rects_[i], rect)) return;
            // A rectangle the new one contains, or one it joins covering
            // little more (a glyph and its shadow), becomes part of it; the
            // grown rectangle is compared with the others again.
            if (Contains(rect, rects_[i]) ||
                MergeWaste(rects_[i], rect) * 8 <= Area(rects_[i]) + Area(rect)) {
                rect = BoundingBox(rect, rects_[i]);
                Remove(i);
                merged = true;
                break;
            }
        }
        if (merged) continue;
        if (count_ < kMaxRects) {
            Append(rect);
            return;
        }
        // Full: the new rectangle joins the one it wastes least with.
        int best = 0;
        int64_t bestWaste = std::numeric_limits<int64_t>::max();
        for (int i = 0; i < count_; ++i)
            if (const int64_t waste = MergeWaste(rects_[i], rect); waste < bestWaste) {
                best = i;
                bestWaste = waste;
            }
        rect = BoundingBox(rect, rects_[best]);
        Remove(best);
    }
}

void PixelRegion::Add(const PixelRegion& other) {
    for (const PixelRect& r : other.rects()) Add(r);
}

PixelRect PixelRegion::bounds() const {
    PixelRect b;
    for (const PixelRect& r : rects()) b = BoundingBox(b, r);
    return b;
}

PixelRegion PixelRegion::ClippedTo(const PixelRect& clip) const {
    PixelRegion clipped;
    for (const PixelRect& r : rects()) clipped.Add(Intersection(r, clip));
    return clipped;
}

bool PixelRegion::Covers(const PixelRect& rect) const {
    if (rect.empty()) return true;
    // The rectangles' edges cut the rectangle into cells that each lie
    // wholly inside or wholly outside every rectangle of the region.
    std::vector<int> xs{rect.x, rect.right()}, ys{rect.y, rect.bottom()};
    for (const PixelRect& r : rects()) {
        for (int x : {r.x, r.right()})
            if (x > rect.x && x < rect.right()) xs.push_back(x);
        for (int y : {r.y, r.bottom()})
            if (y > rect.y && y < rect.bottom()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const PixelRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.empty()) continue;
            if (std::none_of(rects().begin(), rects().end(),
                             [&](const PixelRect& r) { return Contains(r, cell); }))
                return false;
        }
    return true;
}

}  // namespace kobri
