/*
 * Factories for the Qt font engine and picture decoder, and a PNG writer for pixel views.
 */
#include "platform/qt/qt_services.h"

#include <QImage>
#include <QString>

#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_picture_decoder.h"

namespace kobri {

std::unique_ptr<FontEngine> CreateQtFontEngine() {
    return std::make_unique<QtFontEngine>();
}

std::unique_ptr<PictureDecoder> CreateQtPictureDecoder() {
    return std::make_unique<QtPictureDecoder>();
}

bool SavePixelsPng(PixelView pixels, const std::string& path) {
    if (pixels.empty()) return false;
    // QImage wraps the pixels in place; the stride counts 4-byte pixels, so a stride of 640 means
    // 2560 bytes per line.
    const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                       static_cast<qsizetype>(pixels.stride) * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kobri
