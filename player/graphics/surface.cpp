#include "player/graphics/surface.h"

#include <algorithm>

namespace kobri {

Surface::Surface(int width, int height, uint32_t fillPixel)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      fillPixel_(fillPixel),
      pixels_(std::make_shared<Pixels>(static_cast<size_t>(width_) * height_, fillPixel)) {}

const std::vector<uint32_t>& Surface::pixels() const {
    return *pixels_;
}

PixelView Surface::view() const {
    return {width_, height_, width_, pixels_->data()};
}

uint32_t* Surface::OwnPixels() {
    // Single-threaded: a count of one cannot grow behind our back.
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<Pixels>(*pixels_);
    return pixels_->data();
}

void Surface::SharePicturePixels() {
    // An aliasing pointer: it keeps the picture alive and counts as one
    // more user of it, so the first write copies the pixels away from it.
    pixels_ = std::shared_ptr<Pixels>(loadedPicture_, &loadedPicture_->pixels);
}

void Surface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    auto next = std::make_shared<Pixels>(static_cast<size_t>(width) * height, fillPixel_);
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_->data() + static_cast<size_t>(y) * width_, w,
                    next->data() + static_cast<size_t>(y) * width);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void Surface::Fill(uint32_t pixel) {
    // Shared pixels are replaced rather than copied and then overwritten.
    if (pixels_.use_count() > 1)
        pixels_ = std::make_shared<Pixels>(pixels_->size(), pixel);
    else
        std::fill(pixels_->begin(), pixels_->end(), pixel);
}

void Surface::Clear() {
    textX = 0;
    textY = 0;
    const Picture* p = loadedPicture_.get();
    if (p && p->width == width_ && p->height == height_ &&
        p->pixels.size() == static_cast<size_t>(width_) * height_) {
        // The picture covers the whole surface: its pixels are the result.
        SharePicturePixels();
        return;
    }
    Fill(fillPixel_);
    if (p) {
        const int w = std::min(width_, p->width);
        const int h = std::min(height_, p->height);
        for (int y = 0; y < h; ++y)
            std::copy_n(p->pixels.data() + static_cast<size_t>(y) * p->width, w, scanline(y));
    }
}

void Surface::LoadPicture(Picture picture) {
    width_ = std::max(0, picture.width);
    height_ = std::max(0, picture.height);
    loadedPicture_ = std::make_shared<Picture>(std::move(picture));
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
}

}  // namespace kobri
