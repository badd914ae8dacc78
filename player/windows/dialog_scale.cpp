/*
 * Helpers that scale the game's dialogs by one factor: sizes, rectangles and fonts are multiplied,
 * and the backdrop is copied from the engine's pixels and painted stretched behind them.
 */
#include "player/windows/dialog_scale.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace kobri {

namespace {
int ScaledLength(int length, double scale) {
    // lround rounds halves away from zero: 17 at scale 1.5 gives 25.5, which becomes 26.
    return static_cast<int>(std::lround(length * scale));
}
}  // namespace

QSize Scaled(QSize size, double scale) {
    return {ScaledLength(size.width(), scale), ScaledLength(size.height(), scale)};
}

QRect Scaled(QRect rect, double scale) {
    return {ScaledLength(rect.x(), scale), ScaledLength(rect.y(), scale),
            ScaledLength(rect.width(), scale), ScaledLength(rect.height(), scale)};
}

void ScaleFont(QWidget* widget, double scale) {
    QFont font = QApplication::font(widget);
    // Qt reports a point size of -1 for a font whose size was set in pixels, so that kind of font
    // is scaled through its pixel size.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(ScaledLength(font.pixelSize(), scale));
    widget->setFont(font);
}

QImage BackdropImage(PixelView pixels) {
    if (pixels.empty()) return QImage();
    // stride counts pixels, so multiplying by 4 gives the bytes per row of 32-bit pixels. copy()
    // gives the image its own buffer.
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                  static_cast<qsizetype>(pixels.stride) * 4, QImage::Format_RGB32)
        .copy();
}

void PaintBackdrop(QPainter& painter, const QRect& rect, const QImage& backdrop) {
    // Black fills the rectangle even when there is no backdrop.
    painter.fillRect(rect, Qt::black);
    if (backdrop.isNull()) return;
    // Stretched as the game screen around the dialog is, so that the two
    // meet without a seam.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, backdrop);
}

}  // namespace kobri
