#pragma once
// The Qt-backed services both hosts share: glyphs and picture decoding.
// They need a QGuiApplication (the offscreen platform is enough).
#include <memory>
#include <string>

#include "platform/font_engine.h"
#include "platform/picture_decoder.h"
#include "platform/pixel_view.h"

namespace kobri {

std::unique_ptr<FontEngine> CreateQtFontEngine();
std::unique_ptr<PictureDecoder> CreateQtPictureDecoder();

// Writes pixels as a PNG file; false on failure.
bool SavePixelsPng(PixelView pixels, const std::string& path);

}  // namespace kobri
