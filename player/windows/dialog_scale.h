#pragma once
// What the two dialogs of the game share: their backdrop, the darkened part
// of the game screen under them, and drawing everything larger while the
// game screen is shown scaled in full screen.
#include <QImage>
#include <QRect>
#include <QSize>

#include "platform/pixel_view.h"

class QPainter;
class QWidget;

namespace kobri {

QSize Scaled(QSize size, double scale);
QRect Scaled(QRect rect, double scale);
// The widget's font (and so its children's) `scale` times the
// application's.
void ScaleFont(QWidget* widget, double scale);
// A copy of the pixels, which belong to the engine only while the dialog
// is being asked for.
QImage BackdropImage(PixelView pixels);
// Black, then the backdrop stretched over the rectangle.
void PaintBackdrop(QPainter& painter, const QRect& rect, const QImage& backdrop);

}  // namespace kobri
