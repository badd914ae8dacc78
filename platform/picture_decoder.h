#pragma once
// Turns the bytes of a picture file into pixels. The format is recognised by
// content (bound games hand every resource over as "KOBRI.Dmy").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kobri {

// The largest picture the player takes, in pixels: more than any screen
// shows, and few enough that a forged header cannot make a small file fill
// the memory.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 25;

// No picture the player takes needs a larger file: the largest picture at
// 8 bytes a pixel (16-bit RGBA without compression, the widest form any of
// the formats stores) and room for headers, palettes and chunks. Larger
// files are refused before they are read.
inline constexpr int64_t kMaxPictureFileBytes = kMaxPicturePixels * 8 + (int64_t{1} << 20);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row-major, 0xFFRRGGBB
};

class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // Returns no picture (and a reason in error) when the bytes are not a
    // readable picture.
    virtual std::optional<Picture> Decode(std::span<const uint8_t> bytes, std::string& error) = 0;
};

}  // namespace kobri
