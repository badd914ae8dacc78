#include "player/windows/form2.h"

#include <QCloseEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/captions.h"
#include "platform/host.h"
#include "platform/qt/key_mapping.h"

namespace kobri {

namespace {

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

// The visible surface. It paints the engine's Fore pixels without copying
// them and hands mouse events to the window's input translation.
class ForeView : public QWidget {
  public:
    ForeView(QWidget* parent, WindowInput& input) : QWidget(parent), input_(input) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    PixelView pixels;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (pixels.empty()) {
            painter.fillRect(rect(), Qt::black);
            return;
        }
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width,
                           pixels.height, static_cast<qsizetype>(pixels.stride) * 4,
                           QImage::Format_RGB32);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, image);
    }
    void mousePressEvent(QMouseEvent* e) override {
        input_.MousePress(ButtonNumber(e->button()), e->position().x(), e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        input_.MouseMove(e->position().x(), e->position().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        input_.DoubleClick(ButtonNumber(e->button()), e->position().x(), e->position().y());
    }

  private:
    WindowInput& input_;
};

// The invisible hot zone along the top edge. It lies at the window's
// top-left corner, so its positions are window positions.
class ExitStrip : public QWidget {
  public:
    ExitStrip(QWidget* parent, WindowInput& input) : QWidget(parent), input_(input) {
        setMouseTracking(true);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        input_.MouseMove(e->position().x(), e->position().y());
    }
    void enterEvent(QEnterEvent* e) override {
        input_.MouseMove(e->position().x(), e->position().y());
    }
    void mousePressEvent(QMouseEvent* e) override {
        input_.MousePress(ButtonNumber(e->button()), e->position().x(), e->position().y());
    }

  private:
    WindowInput& input_;
};

// The exit bar and its label: a click asks to close.
class ExitBar : public QFrame {
  public:
    ExitBar(QWidget* parent, WindowInput& input) : QFrame(parent), input_(input) {}

  protected:
    void mousePressEvent(QMouseEvent*) override { input_.CloseRequest(); }

  private:
    WindowInput& input_;
};

Form2::Form2() {
    setWindowTitle(QString::fromUtf16(kGameWindowCaptionAtLoad));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    foreView_ = new ForeView(this, input_);
    Fore = foreView_;
    Fore->setGeometry(0, 0, 640, 480);
    exitStrip_ = new ExitStrip(this, input_);
    Image2 = exitStrip_;
    Image2->setGeometry(0, 0, 640, 16);
    auto* bar = new ExitBar(this, input_);
    Image1 = bar;
    Image1->setGeometry(0, 0, 641, 17);
    Image1->setAutoFillBackground(true);
    QPalette palette = Image1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    Image1->setPalette(palette);
    Label1 = new QLabel(QStringLiteral("終了するにはこの灰色のバーを押してください。"), Image1);
    Label1->setGeometry(5, 2, 249, 17);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->hide();
    setFixedSize(640, 480);
}

void Form2::SetInputSink(InputSink* sink) {
    input_.SetSink(sink);
}

void Form2::Present(PixelView fore) {
    foreView_->pixels = fore;
    Fore->repaint();
}

void Form2::RequestRepaint(PixelView fore) {
    foreView_->pixels = fore;
    Fore->update();
}

void Form2::ResizeClientArea(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    setFixedSize(width, height);
    Fore->setGeometry(0, 0, width, height);
}

void Form2::SetExitBarVisible(bool visible) {
    Image1->setVisible(visible);
    if (visible) Image1->raise();
}

void Form2::keyPressEvent(QKeyEvent* event) {
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    if (vk) input_.KeyDown(vk, ShiftStateFromQt(event->modifiers()));
}

void Form2::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    input_.KeyUp(vk, ShiftStateFromQt(event->modifiers()));
}

void Form2::closeEvent(QCloseEvent* event) {
    if (input_.CloseRequest())
        event->accept();
    else
        event->ignore();
}

}  // namespace kobri
