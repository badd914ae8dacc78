#include "player/graphics/surface.h"

#include <algorithm>

namespace kobri {

Surface::Surface(int width, int height, uint32_t fillPixel)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      fillPixel_(fillPixel),
      pixels_(static_cast<size_t>(width_) * height_, fillPixel) {}

void Surface::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    std::vector<uint32_t> next(static_cast<size_t>(width) * height, fillPixel_);
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.data() + static_cast<size_t>(y) * width_, w,
                    next.data() + static_cast<size_t>(y) * width);
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

void Surface::Fill(uint32_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Surface::Clear() {
    Fill(fillPixel_);
    if (loadedPicture) {
        const int w = std::min(width_, loadedPicture->width);
        const int h = std::min(height_, loadedPicture->height);
        for (int y = 0; y < h; ++y)
            std::copy_n(
                loadedPicture->pixels.data() + static_cast<size_t>(y) * loadedPicture->width, w,
                scanline(y));
    }
    textX = 0;
    textY = 0;
}

void Surface::LoadPicture(Picture picture) {
    width_ = std::max(0, picture.width);
    height_ = std::max(0, picture.height);
    pixels_ = picture.pixels;
    pixels_.resize(static_cast<size_t>(width_) * height_, fillPixel_);
    loadedPicture = std::move(picture);
}

uint32_t Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return fillPixel_;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Surface::SetPixel(int x, int y, uint32_t pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = pixel;
}

}  // namespace kobri
