#pragma once
// Reading a picture file for the mask maker, through the same decoding the
// player uses (the format is recognised from the content).

#include <optional>
#include <string>

#include "platform/picture_decoder.h"

namespace kobri::stencil {

// The picture, or no picture and a short English reason in error (missing
// or unreadable file, not a picture).
std::optional<Picture> LoadPictureFile(const std::string& path, PictureDecoder& decoder,
                                       std::string& error);

}  // namespace kobri::stencil
