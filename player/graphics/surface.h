#pragma once
// A 24-bit picture buffer that keeps its drawing, as the game window's
// picture boxes do. Pixels are 0xFFRRGGBB so that the Qt host can show Fore
// without converting; raster operations work on all 32 bits, which keeps
// the top byte at 0xFF.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/font_engine.h"
#include "platform/picture_decoder.h"
#include "platform/pixel_view.h"

namespace kobri {

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fillPixel = 0xFF000000u);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* scanline(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* scanline(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // The pixels for the host and the font engine; valid until the surface
    // changes size or takes a picture.
    PixelView view() const { return {width_, height_, width_, pixels_.data()}; }
    PixelTarget target() { return {width_, height_, width_, pixels_.data()}; }

    uint32_t fillPixel() const { return fillPixel_; }
    void setFillPixel(uint32_t pixel) { fillPixel_ = pixel; }

    // Changes the size; the overlapping part keeps its contents, new parts
    // get the fill colour.
    void Resize(int width, int height);
    void Fill(uint32_t pixel);
    // Fill colour, then the loaded picture at the top-left, text position
    // back to (0, 0).
    void Clear();
    // For the picture-sized surfaces: the surface becomes exactly the
    // picture's size and contents, and Clear draws the picture from now on.
    // The picture's pixels must be width x height, 0xFFRRGGBB.
    void LoadPicture(Picture picture);

    uint32_t GetPixel(int x, int y) const;        // the fill colour outside
    void SetPixel(int x, int y, uint32_t pixel);  // nothing outside

    // Text drawing state (used on TextBuffer and Fore).
    double textX = 0;
    double textY = 0;
    FontStyle font;
    uint32_t textColorRef = 0;  // 0x00BBGGRR

    // The picture last loaded into a picture-sized surface; Clear draws it.
    std::optional<Picture> loadedPicture;

  private:
    int width_ = 0;
    int height_ = 0;
    uint32_t fillPixel_ = 0xFF000000u;
    std::vector<uint32_t> pixels_;
};

}  // namespace kobri
