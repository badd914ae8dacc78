#include "player/windows/form2.h"

#include <QCloseEvent>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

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
// them and turns mouse events into engine input.
class ForeView : public QWidget {
  public:
    explicit ForeView(QWidget* parent) : QWidget(parent) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    InputSink* sink = nullptr;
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
        const int button = ButtonNumber(e->button());
        if (sink && button) sink->OnMouseDown(button, e->position().x(), e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (sink) sink->OnMouseMove(e->position().x(), e->position().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The second press of a double click also counts as a press.
        mousePressEvent(e);
        if (sink) sink->OnDoubleClick(e->position().x(), e->position().y());
    }
};

// The invisible hot zone along the top edge.
class ExitStrip : public QWidget {
  public:
    explicit ExitStrip(QWidget* parent) : QWidget(parent) {
        setMouseTracking(true);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setFocusPolicy(Qt::NoFocus);
    }
    InputSink* sink = nullptr;

  protected:
    void mouseMoveEvent(QMouseEvent*) override {
        if (sink) sink->OnExitStripHover();
    }
    void enterEvent(QEnterEvent*) override {
        if (sink) sink->OnExitStripHover();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Presses on the strip fall through to the screen below.
        if (sink) {
            const int button = ButtonNumber(e->button());
            if (button) sink->OnMouseDown(button, e->position().x(), e->position().y());
        }
    }
};

// The exit bar and its label: a click asks to close.
class ExitBar : public QFrame {
  public:
    explicit ExitBar(QWidget* parent) : QFrame(parent) {}
    InputSink* sink = nullptr;

  protected:
    void mousePressEvent(QMouseEvent*) override {
        if (sink) sink->OnCloseRequest();
    }
};

Form2::Form2() {
    setWindowTitle(QStringLiteral("ただいまヘッダ解析中です。少々お待ちください。"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFocusPolicy(Qt::StrongFocus);
    foreView_ = new ForeView(this);
    Fore = foreView_;
    Fore->setGeometry(0, 0, 640, 480);
    exitStrip_ = new ExitStrip(this);
    Image2 = exitStrip_;
    Image2->setGeometry(0, 0, 640, 16);
    auto* bar = new ExitBar(this);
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
    sink_ = sink;
    foreView_->sink = sink;
    exitStrip_->sink = sink;
    static_cast<ExitBar*>(Image1)->sink = sink;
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
    if (sink_ && vk) sink_->OnKeyDown(vk, ShiftStateFromQt(event->modifiers()));
}

void Form2::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    if (sink_) sink_->OnKeyUp(vk, ShiftStateFromQt(event->modifiers()));
}

void Form2::closeEvent(QCloseEvent* event) {
    if (sink_ && !sink_->OnCloseRequest())
        event->ignore();
    else
        event->accept();
}

}  // namespace kobri
