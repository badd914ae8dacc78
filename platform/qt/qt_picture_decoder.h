#pragma once
// Picture files recognised by their first bytes, never by their names (a
// bound game hands every resource over as "KOBRI.Dmy"): Windows bitmaps go
// to our own decoder, PNG, JPEG and GIF to Qt's image readers.

#include "platform/picture_decoder.h"

class QImage;

namespace kobri {

// A Qt image as a picture of 24-bit pixels: transparent and translucent
// parts are laid over black, the colour every picture-sized surface is
// filled with. Also for pictures that come from the clipboard.
Picture PictureFromImage(const QImage& image);

class QtPictureDecoder : public PictureDecoder {
  public:
    std::optional<Picture> Decode(std::span<const uint8_t> bytes, std::string& error) override;
};

}  // namespace kobri
