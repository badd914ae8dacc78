#include "sheetmaker/canvas_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "sheetmaker/stencil_state.h"

namespace kobri::stencil {

namespace {

// The first dropped item, if it is a local file; empty otherwise.
QString FirstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    return data->urls().first().toLocalFile();
}

}  // namespace

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent) : QFrame(parent), canvas_(canvas) {
    // WinPanel is the two-pixel sunken border of a picture box.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    CanvasChanged();
}

void CanvasView::CanvasChanged() {
    resize(canvas_.ClientWidth() + 2 * kFrameWidth, canvas_.ClientHeight() + 2 * kFrameWidth);
    update();
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect inside = contentsRect();
    if (canvas_.HasPicture()) {
        // The state's pixels are painted in place, without a copy.
        const Picture& p = canvas_.picture;
        const QImage image(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height,
                           p.width * 4, QImage::Format_RGB32);
        painter.drawImage(inside.topLeft(), image);
    } else {
        painter.fillRect(inside, QColor::fromRgb(canvas_.background));
    }
    painter.end();
    QFrame::paintEvent(event);  // the frame
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - contentsRect().topLeft();
    // A press on the frame is no press on the picture.
    if (!contentsRect().contains(event->position().toPoint())) return;
    if (onPress) onPress(event->button(), at.x(), at.y());
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CanvasView::dragMoveEvent(QDragMoveEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CanvasView::dropEvent(QDropEvent* event) {
    const QString file = FirstLocalFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    if (onDrop) onDrop(file);
}

}  // namespace kobri::stencil
