#pragma once
// Turns the bytes of a picture file into pixels. The format is recognised by
// content (bound games hand every resource over as "KOBRI.Dmy").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kobri {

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
    virtual std::optional<Picture> Decode(std::span<const uint8_t> bytes,
                                          std::string& error) = 0;
};

}  // namespace kobri
