#pragma once
// Picture2, the canvas: shows the canvas of the mask maker's state inside a
// sunken frame, takes dropped files and mouse clicks, and hands them to its
// owner.
#include <QFrame>
#include <functional>

namespace kobri::stencil {

struct Canvas;

class CanvasView : public QFrame {
  public:
    CanvasView(const Canvas& canvas, QWidget* parent);

    // Takes the canvas's new client size (the frame is around it).
    void CanvasChanged();

    // x and y are canvas pixels, inside the frame.
    std::function<void(Qt::MouseButton button, int x, int y)> onPress;
    std::function<void(const QString& localFile)> onDrop;

    static constexpr int kFrameWidth = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    const Canvas& canvas_;
};

}  // namespace kobri::stencil
