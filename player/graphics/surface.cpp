#include "player/graphics/surface.h"

#include <algorithm>
#include <cstring>

namespace kobri {

namespace {

// Eight pixels a store: a plain loop over 32-bit values is left at one
// store a pixel, which made fills the slowest part of a page turn.
void FillPixels(uint32_t* pixels, size_t count, uint32_t pixel) {
    using Eight = uint32_t __attribute__((vector_size(32)));
    const Eight eight = Eight{} + pixel;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) std::memcpy(pixels + i, &eight, sizeof eight);
    for (; i < count; ++i) pixels[i] = pixel;
}

}  // namespace

Surface::Surface(int width, int height, uint32_t fillPixel)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      fillPixel_(fillPixel),
      pixels_(std::make_shared<Pixels>(static_cast<size_t>(width_) * height_, fillPixel)),
      filled_(true),
      filledWith_(fillPixel) {}

Surface::Surface(const Surface& other) {
    TakeFields(other);
}

Surface& Surface::operator=(const Surface& other) {
    if (this == &other) return *this;
    if (pixels_ != other.pixels_) KeepAsSpare(std::move(pixels_));
    TakeFields(other);
    return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this == &other) return *this;
    if (pixels_ != other.pixels_) KeepAsSpare(std::move(pixels_));
    width_ = other.width_;
    height_ = other.height_;
    fillPixel_ = other.fillPixel_;
    pixels_ = std::move(other.pixels_);
    other.pixels_ = std::make_shared<Pixels>();
    changed_ = other.changed_;
    filled_ = other.filled_;
    filledWith_ = other.filledWith_;
    drawnSinceFill_ = other.drawnSinceFill_;
    other.width_ = other.height_ = 0;
    other.filled_ = false;
    loadedPicture_ = std::move(other.loadedPicture_);
    textX = other.textX;
    textY = other.textY;
    font = std::move(other.font);
    textColorRef = other.textColorRef;
    return *this;
}

void Surface::TakeFields(const Surface& other) {
    width_ = other.width_;
    height_ = other.height_;
    fillPixel_ = other.fillPixel_;
    pixels_ = other.pixels_;
    loadedPicture_ = other.loadedPicture_;
    changed_ = other.changed_;
    filled_ = other.filled_;
    filledWith_ = other.filledWith_;
    drawnSinceFill_ = other.drawnSinceFill_;
    textX = other.textX;
    textY = other.textY;
    font = other.font;
    textColorRef = other.textColorRef;
}

void Surface::KeepAsSpare(std::shared_ptr<Pixels> pixels) {
    // Pixels shared with a copy or aliasing a picture are not ours to reuse.
    if (pixels && pixels.use_count() == 1 && !pixels->empty()) spare_ = std::move(pixels);
}

const std::vector<uint32_t>& Surface::pixels() const {
    return *pixels_;
}

PixelView Surface::view() const {
    return {width_, height_, width_, pixels_->data()};
}

uint32_t* Surface::OwnPixels() {
    // Single-threaded: a count of one cannot grow behind our back.
    if (pixels_.use_count() > 1) {
        if (spare_ && spare_->size() == pixels_->size()) {
            std::copy(pixels_->begin(), pixels_->end(), spare_->begin());
            pixels_ = std::move(spare_);
        } else {
            pixels_ = std::make_shared<Pixels>(*pixels_);
        }
    }
    spare_.reset();
    return pixels_->data();
}

void Surface::SharePicturePixels() {
    // An aliasing pointer: it keeps the picture alive and counts as one
    // more user of it, so the first write copies the pixels away from it.
    // The pixels are never written through this pointer: OwnPixels copies
    // while loadedPicture_ holds the picture as well.
    pixels_ = std::shared_ptr<Pixels>(loadedPicture_, const_cast<Pixels*>(&loadedPicture_->pixels));
}

void Surface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    spare_.reset();
    const size_t size = static_cast<size_t>(width) * height;
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    if (pixels_.use_count() == 1 && pixels_->capacity() >= size) {
        // Room enough in pixels nobody else holds (a window made one pixel
        // smaller and back): the rows move within them.
        Pixels& p = *pixels_;
        p.resize(std::max(size, p.size()), fillPixel_);
        uint32_t* data = p.data();
        auto row = [&](int y, int rowWidth) { return data + static_cast<size_t>(y) * rowWidth; };
        if (width <= width_) {
            for (int y = 1; y < h; ++y) std::memmove(row(y, width), row(y, width_), w * 4u);
        } else {
            for (int y = h - 1; y >= 0; --y) {
                std::memmove(row(y, width), row(y, width_), w * 4u);
                std::fill(row(y, width) + w, row(y, width) + width, fillPixel_);
            }
        }
        std::fill(data + static_cast<size_t>(h) * width, data + size, fillPixel_);
        p.resize(size);
    } else {
        // Each new pixel is written once: the kept part of a row, then the
        // fill.
        auto next = std::make_shared<Pixels>();
        next->reserve(size);
        for (int y = 0; y < h; ++y) {
            const uint32_t* kept = pixels_->data() + static_cast<size_t>(y) * width_;
            next->insert(next->end(), kept, kept + w);
            next->insert(next->end(), static_cast<size_t>(width - w), fillPixel_);
        }
        next->resize(size, fillPixel_);
        pixels_ = std::move(next);
    }
    width_ = width;
    height_ = height;
    // The pixels moved: all of them count as changed.
    changed_ = PixelRegion(bounds());
    filled_ = false;
}

void Surface::ResizeAll(std::initializer_list<Surface*> surfaces, int width, int height) {
    struct Resized {
        // The pixels before, only compared: a later surface that holds
        // them keeps them alive, so they cannot be others by then.
        const Pixels* before;
        int beforeWidth, beforeHeight;
        const Surface* after;
    };
    std::vector<Resized> done;
    for (Surface* s : surfaces) {
        const Resized was{s->pixels_.get(), s->width_, s->height_, s};
        const auto twin = std::find_if(done.begin(), done.end(), [&](const Resized& r) {
            return r.before == was.before && r.beforeWidth == was.beforeWidth &&
                   r.beforeHeight == was.beforeHeight && r.after->fillPixel_ == s->fillPixel_;
        });
        const bool sameSize = s->width_ == std::max(0, width) && s->height_ == std::max(0, height);
        if (twin != done.end() && !sameSize) {
            const Surface& t = *twin->after;
            s->spare_.reset();
            s->width_ = t.width_;
            s->height_ = t.height_;
            s->pixels_ = t.pixels_;
            s->changed_ = PixelRegion(s->bounds());
            s->filled_ = false;
        } else {
            s->Resize(width, height);
        }
        done.push_back(was);
    }
}

void Surface::Fill(uint32_t pixel) {
    const bool refill = filled_ && filledWith_ == pixel && pixels_.use_count() == 1;
    // Pixels filled with another colour, or drawn on since, cannot all
    // have this one.
    const bool mayAllHaveIt = !filled_ || uniformPixel() == pixel;
    const PixelRegion drawn = drawnSinceFill_;
    changed_.Add(bounds());
    filled_ = true;
    filledWith_ = pixel;
    drawnSinceFill_.Clear();
    if (refill) {
        // All the rest already has the colour.
        for (const PixelRect& r : drawn.rects())
            for (int y = r.y; y < r.bottom(); ++y)
                FillPixels(pixels_->data() + static_cast<size_t>(y) * width_ + r.x,
                           static_cast<size_t>(r.width), pixel);
        spare_.reset();
        return;
    }
    if (pixels_.use_count() > 1) {
        // Shared pixels that already are all this colour stay shared (a
        // restored state clears its surfaces first thing); others are
        // replaced rather than copied and then overwritten.
        if (mayAllHaveIt &&
            std::all_of(pixels_->begin(), pixels_->end(), [&](uint32_t p) { return p == pixel; }))
            return;
        if (spare_ && spare_->size() == pixels_->size()) {
            pixels_ = std::move(spare_);
            FillPixels(pixels_->data(), pixels_->size(), pixel);
        } else {
            pixels_ = std::make_shared<Pixels>(pixels_->size(), pixel);
        }
    } else {
        FillPixels(pixels_->data(), pixels_->size(), pixel);
    }
    spare_.reset();
}

void Surface::SharePixelsOf(Surface& other) {
    MarkChanged(bounds());
    if (pixels_ == other.pixels_) return;
    std::shared_ptr<Pixels> held = std::move(pixels_);
    pixels_ = other.pixels_;
    spare_.reset();
    filled_ = other.filled_;
    filledWith_ = other.filledWith_;
    drawnSinceFill_ = other.drawnSinceFill_;
    if (held.use_count() == 1 && held->size() == pixels_->size()) other.spare_ = std::move(held);
}

void Surface::Clear() {
    textX = 0;
    textY = 0;
    const Picture* p = loadedPicture_.get();
    if (p && p->width == width_ && p->height == height_ &&
        p->pixels.size() == static_cast<size_t>(width_) * height_) {
        // The picture covers the whole surface: its pixels are the result.
        SharePicturePixels();
        MarkChanged(bounds());
        filled_ = false;
        return;
    }
    Fill(fillPixel_);
    if (p) {
        const int w = std::min(width_, p->width);
        const int h = std::min(height_, p->height);
        MarkChanged({0, 0, w, h});
        for (int y = 0; y < h; ++y)
            std::copy_n(p->pixels.data() + static_cast<size_t>(y) * p->width, w, scanline(y));
    }
}

void Surface::LoadPicture(std::shared_ptr<const Picture> picture) {
    spare_.reset();
    width_ = std::max(0, picture->width);
    height_ = std::max(0, picture->height);
    changed_ = PixelRegion(bounds());
    filled_ = false;
    loadedPicture_ = std::move(picture);
    if (loadedPicture_->pixels.size() == static_cast<size_t>(width_) * height_) {
        SharePicturePixels();
    } else {
        pixels_ = std::make_shared<Pixels>(loadedPicture_->pixels);
        pixels_->resize(static_cast<size_t>(width_) * height_, fillPixel_);
    }
}

uint32_t Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return fillPixel_;
    return (*pixels_)[static_cast<size_t>(y) * width_ + x];
}

void Surface::SetPixel(int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    OwnPixels()[static_cast<size_t>(y) * width_ + x] = pixel;
    MarkChanged({x, y, 1, 1});
}

}  // namespace kobri
