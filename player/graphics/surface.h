#pragma once
// A 24-bit picture buffer that keeps its drawing, as the game window's
// picture boxes do. Pixels are 0xFFRRGGBB so that the Qt host can show Fore
// without converting; raster operations work on all 32 bits, which keeps
// the top byte at 0xFF.
//
// Copies share their pixels until one of them writes (copy on write), so a
// snapshot of the whole player state costs no pixel copies, and a surface
// that took a picture shares the picture's pixels until it is drawn on.
// Every write goes through the non-const accessors (scanline, target,
// SetPixel, Fill ...), which make the pixels this surface's own first; a
// pointer they return stays valid until the surface is copied, resized,
// cleared or takes a picture.
//
// A surface also keeps the region its pixels changed in since that region
// was last taken (TakeChanged): Fore's tells the host what to show, the
// composition surface's what to compose. The writing operations here and
// in blit.h add to it; whoever writes through scanline() or target()
// says where with MarkChanged.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/font_engine.h"
#include "platform/picture_decoder.h"
#include "platform/pixel_region.h"
#include "platform/pixel_view.h"

namespace kobri {

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height, uint32_t fillPixel = 0xFF000000u);
    // Copies share the pixels. Assigning over a surface keeps the pixels it
    // owned alone as a spare, so that its first write afterwards copies
    // into them instead of allocating: restoring a snapshot again and again
    // into one player (a fuzzer, a route explorer) costs no allocations.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* scanline(int y) { return OwnPixels() + static_cast<size_t>(y) * width_; }
    const uint32_t* scanline(int y) const {
        return pixels_->data() + static_cast<size_t>(y) * width_;
    }
    const std::vector<uint32_t>& pixels() const;
    // The pixels for the host; valid until the surface is next written to,
    // changes size or takes a picture.
    PixelView view() const;
    // The pixels to draw into (the font engine's target).
    PixelTarget target() { return {width_, height_, width_, OwnPixels()}; }

    uint32_t fillPixel() const { return fillPixel_; }
    void setFillPixel(uint32_t pixel) { fillPixel_ = pixel; }

    // Changes the size; the overlapping part keeps its contents, new parts
    // get the fill colour.
    void Resize(int width, int height);
    // Resize for several surfaces at once. Surfaces that shared their
    // pixels and fill colour before come out alike, and share the new
    // pixels too: they are resized once.
    static void ResizeAll(std::initializer_list<Surface*> surfaces, int width, int height);
    void Fill(uint32_t pixel);
    // The pixels become other's, which has this surface's size: shared until
    // either writes, as a copy of the whole surface would leave them. The
    // pixels this surface held alone become other's spare, so that other's
    // next write (a page cleared once it was kept) goes into them rather
    // than into new ones.
    void SharePixelsOf(Surface& other);
    // Fill colour, then the loaded picture at the top-left, text position
    // back to (0, 0).
    void Clear();
    // For the picture-sized surfaces: the surface becomes exactly the
    // picture's size and contents, and Clear draws the picture from now on.
    // The picture's pixels must be width x height, 0xFFRRGGBB. Surfaces
    // given the same picture share it and its pixels: a picture is held
    // once however many surfaces show it.
    void LoadPicture(std::shared_ptr<const Picture> picture);
    void LoadPicture(Picture picture) {
        LoadPicture(std::make_shared<const Picture>(std::move(picture)));
    }
    // The picture last loaded; none before the first.
    const Picture* loadedPicture() const { return loadedPicture_.get(); }

    uint32_t GetPixel(int x, int y) const;        // the fill colour outside
    void SetPixel(int x, int y, uint32_t pixel);  // nothing outside

    // The colour every pixel has, when a fill left it so and nothing was
    // drawn since; none otherwise.
    std::optional<uint32_t> uniformPixel() const {
        if (filled_ && drawnSinceFill_.empty()) return filledWith_;
        return std::nullopt;
    }

    // The whole surface as a rectangle.
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    // Where the pixels changed since the region was last taken.
    const PixelRegion& changed() const { return changed_; }
    PixelRegion TakeChanged() {
        PixelRegion taken = changed_;
        changed_.Clear();
        return taken;
    }
    // Adds a rectangle (clipped to the surface) to the changed region.
    void MarkChanged(const PixelRect& rect) {
        const PixelRect r = Intersection(rect, bounds());
        changed_.Add(r);
        if (filled_) drawnSinceFill_.Add(r);
    }

    // Text drawing state (used on TextBuffer and Fore).
    double textX = 0;
    double textY = 0;
    FontStyle font;
    uint32_t textColorRef = 0;  // 0x00BBGGRR

  private:
    using Pixels = std::vector<uint32_t>;
    // The pixels, copied first when another surface (or the loaded picture)
    // shares them.
    uint32_t* OwnPixels();
    // The loaded picture's own pixels, shared with it; never written
    // through, since the picture's holder always counts as a second user.
    void SharePicturePixels();
    // Keeps the pixels as the spare when nobody else holds them.
    void KeepAsSpare(std::shared_ptr<Pixels> pixels);
    void TakeFields(const Surface& other);

    int width_ = 0;
    int height_ = 0;
    uint32_t fillPixel_ = 0xFF000000u;
    // Never null; shared between copies until one of them writes.
    std::shared_ptr<Pixels> pixels_ = std::make_shared<Pixels>();
    // Pixels this surface owned alone before an assignment; never shared,
    // never copied with the surface.
    std::shared_ptr<Pixels> spare_;
    // Never written: copies, and other surfaces loaded with it, share it.
    std::shared_ptr<const Picture> loadedPicture_;
    PixelRegion changed_;
    // Whether the pixels are all filledWith_ but where drawnSinceFill_
    // says: the next fill with that colour needs to fill only there.
    bool filled_ = false;
    uint32_t filledWith_ = 0;
    PixelRegion drawnSinceFill_;
};

}  // namespace kobri
