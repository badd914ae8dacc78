#pragma once
// Windows bitmap files ("BM"), decoded without any toolkit so that every
// depth behaves the same on every host: 1, 2, 4 and 8 bits with a colour
// table, RLE4 and RLE8, 16 and 32 bits plain or with bit-field masks, 24
// bits; bottom-up and top-down rows; the OS/2 core header as well as the
// Windows headers up to version 5.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/picture_decoder.h"

namespace kobri {

// True when the bytes start like a Windows bitmap file.
bool LooksLikeBmp(std::span<const uint8_t> bytes);

// The picture, or no picture and a short English reason in error. Alpha
// channels are ignored: surfaces hold 24-bit pixels, so every pixel comes
// back as 0xFFRRGGBB.
std::optional<Picture> DecodeBmp(std::span<const uint8_t> bytes, std::string& error);

// A picture decoder for bitmaps only, for runs without a toolkit (tests,
// benchmarks): every other format is refused as unreadable.
class BmpPictureDecoder : public PictureDecoder {
  public:
    std::optional<Picture> Decode(std::span<const uint8_t> bytes, std::string& error) override {
        return DecodeBmp(bytes, error);
    }
};

}  // namespace kobri
