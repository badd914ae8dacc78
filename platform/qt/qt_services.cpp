#include "platform/qt/qt_services.h"

#include <QImage>
#include <QString>

#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_picture_decoder.h"
#include "player/graphics/surface.h"

namespace kobri {

std::unique_ptr<FontEngine> CreateQtFontEngine() {
    return std::make_unique<QtFontEngine>();
}

std::unique_ptr<PictureDecoder> CreateQtPictureDecoder() {
    return std::make_unique<QtPictureDecoder>();
}

bool SaveSurfacePng(const Surface& surface, const std::string& path) {
    if (surface.width() <= 0 || surface.height() <= 0) return false;
    const QImage image(reinterpret_cast<const uchar*>(surface.pixels().data()), surface.width(),
                       surface.height(), surface.width() * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kobri
