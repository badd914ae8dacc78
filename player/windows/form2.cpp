#include "player/windows/form2.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/captions.h"
#include "platform/host.h"
#include "platform/qt/key_mapping.h"

namespace kobri {

namespace {

// How long a switch to full screen may take before it counts as refused.
constexpr int kFullScreenWaitMs = 1500;
constexpr QRect kExitStripRect(0, 0, 640, 16);
constexpr QRect kExitBarRect(0, 0, 641, 17);
constexpr QRect kExitLabelRect(5, 2, 249, 17);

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

QRect GameRect(const ScreenPlacement& p, const QRect& r) {
    return QRect(static_cast<int>(std::lround(p.left + r.x() * p.scale)),
                 static_cast<int>(std::lround(p.top + r.y() * p.scale)),
                 static_cast<int>(std::lround(r.width() * p.scale)),
                 static_cast<int>(std::lround(r.height() * p.scale)));
}

// The window pixels a changed rectangle of the game screen can reach. A
// scaled screen is drawn smoothed, and each window pixel blends game pixels
// up to one away: the rectangle grows by one game pixel on every side.
QRect ReachedRect(const ScreenPlacement& p, const PixelRect& r) {
    if (!p.scaled) return QRect(r.x, r.y, r.width, r.height);
    const int left = static_cast<int>(std::floor(p.left + (r.x - 1) * p.scale));
    const int top = static_cast<int>(std::floor(p.top + (r.y - 1) * p.scale));
    const int right = static_cast<int>(std::ceil(p.left + (r.right() + 1) * p.scale));
    const int bottom = static_cast<int>(std::ceil(p.top + (r.bottom() + 1) * p.scale));
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

// The visible surface. It paints the engine's Fore pixels without copying
// them, at their size or stretched over the screen's place in full screen,
// and hands mouse events (in window positions) to the input translation.
class ForeView : public QWidget {
  public:
    ForeView(QWidget* parent, WindowInput& input) : QWidget(parent), input_(input) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    PixelView pixels;
    QRect screen;  // where the game screen is drawn
    bool scaled = false;

  protected:
    // Paints only the part asked for: the game screen where it lies in
    // that part, and black only on the bars beside it (full screen, or
    // before the first pixels arrive).
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRegion asked = event->region();
        const QRect imageRect = pixels.empty() ? QRect()
                                : scaled       ? screen
                                               : QRect(0, 0, pixels.width, pixels.height);
        for (const QRect& bar : asked.subtracted(imageRect)) painter.fillRect(bar, Qt::black);
        if (pixels.empty()) return;
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width,
                           pixels.height, static_cast<qsizetype>(pixels.stride) * 4,
                           QImage::Format_RGB32);
        const QRegion onImage = asked.intersected(imageRect);
        if (scaled) {
            // Drawn whole but clipped, so that every window pixel blends the
            // same game pixels whichever part is painted.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setClipRegion(onImage);
            painter.drawImage(screen, image);
        } else {
            for (const QRect& r : onImage) painter.drawImage(r.topLeft(), image, r);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        input_.MousePress(ButtonNumber(e->button()), e->scenePosition().x(),
                          e->scenePosition().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        input_.MouseMove(e->scenePosition().x(), e->scenePosition().y());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        input_.DoubleClick(ButtonNumber(e->button()), e->scenePosition().x(),
                           e->scenePosition().y());
    }

  private:
    WindowInput& input_;
};

// The invisible hot zone along the top edge of the game screen.
class ExitStrip : public QWidget {
  public:
    ExitStrip(QWidget* parent, WindowInput& input) : QWidget(parent), input_(input) {
        setMouseTracking(true);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        input_.MouseMove(e->scenePosition().x(), e->scenePosition().y());
    }
    void enterEvent(QEnterEvent* e) override {
        input_.MouseMove(e->scenePosition().x(), e->scenePosition().y());
    }
    void mousePressEvent(QMouseEvent* e) override {
        input_.MousePress(ButtonNumber(e->button()), e->scenePosition().x(),
                          e->scenePosition().y());
    }
    // Qt would make the second press of a double click a press again.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        input_.DoubleClick(ButtonNumber(e->button()), e->scenePosition().x(),
                           e->scenePosition().y());
    }

  private:
    WindowInput& input_;
};

// The exit bar and its label: a click asks to close, once, however many
// times the reader clicks.
class ExitBar : public QFrame {
  public:
    ExitBar(QWidget* parent, WindowInput& input) : QFrame(parent), input_(input) {}

  protected:
    void mousePressEvent(QMouseEvent*) override { input_.CloseRequest(); }
    void mouseDoubleClickEvent(QMouseEvent*) override {}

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
    exitStrip_ = new ExitStrip(this, input_);
    Image2 = exitStrip_;
    auto* bar = new ExitBar(this, input_);
    Image1 = bar;
    Image1->setAutoFillBackground(true);
    QPalette palette = Image1->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    Image1->setPalette(palette);
    Label1 = new QLabel(QStringLiteral("終了するにはこの灰色のバーを押してください。"), Image1);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    labelPoints_ = Label1->font().pointSizeF();
    Image1->hide();
    setFixedSize(gameWidth_, gameHeight_);
    Layout();
}

void Form2::SetInputSink(InputSink* sink) {
    input_.SetSink(sink);
}

QRegion Form2::WindowRegion(PixelView fore, const PixelRegion& changed) const {
    const PixelView& shown = foreView_->pixels;
    if (fore.width != shown.width || fore.height != shown.height) return QRegion(Fore->rect());
    const ScreenPlacement& p = input_.placement();
    QRegion region;
    for (const PixelRect& r : changed.rects()) region += ReachedRect(p, r);
    return region.intersected(foreView_->screen);
}

void Form2::Present(PixelView fore, const PixelRegion& changed) {
    pending_ += WindowRegion(fore, changed);
    foreView_->pixels = fore;
    RepaintPending();
}

void Form2::RequestRepaint(PixelView fore, const PixelRegion& changed) {
    pending_ += WindowRegion(fore, changed);
    foreView_->pixels = fore;
}

void Form2::RepaintPending() {
    if (pending_.isEmpty()) return;
    const QRegion region = pending_;
    pending_ = QRegion();
    // At once: the engine goes on drawing on Fore right after a present.
    if (Fore->isVisible()) Fore->repaint(region);
}

void Form2::ResizeClientArea(int width, int height) {
    gameWidth_ = std::max(width, 0);
    gameHeight_ = std::max(height, 0);
    // In full screen the window keeps covering the display; the screen of
    // the new size is scaled into it.
    if (!fullScreen_) setFixedSize(gameWidth_, gameHeight_);
    Layout();
}

void Form2::Layout() {
    ScreenPlacement p;
    p.width = gameWidth_;
    p.height = gameHeight_;
    if (fullScreen_ && gameWidth_ > 0 && gameHeight_ > 0) {
        p.scale = std::min(static_cast<double>(width()) / gameWidth_,
                           static_cast<double>(height()) / gameHeight_);
        p.left = (width() - gameWidth_ * p.scale) / 2;
        p.top = (height() - gameHeight_ * p.scale) / 2;
        p.scaled = true;
    }
    input_.SetPlacement(p);
    Fore->setGeometry(fullScreen_ ? rect() : QRect(0, 0, gameWidth_, gameHeight_));
    foreView_->scaled = p.scaled;
    foreView_->screen = GameRect(p, QRect(0, 0, gameWidth_, gameHeight_));
    Image2->setGeometry(GameRect(p, kExitStripRect));
    Image1->setGeometry(GameRect(p, kExitBarRect));
    QFont labelFont = Label1->font();
    if (labelPoints_ > 0) labelFont.setPointSizeF(labelPoints_ * p.scale);
    Label1->setFont(labelFont);
    // The label's place is fixed; its width is at least what its text needs
    // in the font it is drawn with, which the desktop chooses, so that the
    // text is never cut.
    QRect label = GameRect(ScreenPlacement{0, 0, p.scale}, kExitLabelRect);
    label.setWidth(std::max(label.width(), Label1->sizeHint().width()));
    Label1->setGeometry(label);
    Fore->update();
}

void Form2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
    if (sizeWait_ && size() == wantedSize_) sizeWait_->quit();
}

bool Form2::WaitForSize(QSize wanted) {
    if (size() == wanted) return true;
    QEventLoop loop;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    sizeWait_ = &loop;
    wantedSize_ = wanted;
    giveUp.start(kFullScreenWaitMs);
    // No input is taken meanwhile, so no key can switch again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    sizeWait_ = nullptr;
    return size() == wanted;
}

bool Form2::SetFullScreen(bool on) {
    if (on == fullScreen_) return true;
    if (!on) {
        ShowWindowed();
        return true;
    }
    QScreen* display = screen();
    if (!display || !isVisible()) return false;
    // The client area's place, not the frame's: the window manager takes
    // the frame away in full screen and gives it back only later, so a
    // frame position would put the window back off by the caption.
    windowedAt_ = geometry().topLeft();
    fullScreen_ = true;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showFullScreen();
    if (WaitForSize(display->geometry().size())) {
        Layout();
        return true;
    }
    ShowWindowed();
    return false;
}

void Form2::ShowWindowed() {
    fullScreen_ = false;
    // Fixed again before the window manager sees it as a normal window, so
    // that it frames it as one that cannot be resized.
    setFixedSize(gameWidth_, gameHeight_);
    showNormal();
    setGeometry(QRect(windowedAt_, QSize(gameWidth_, gameHeight_)));
    Layout();
}

void Form2::SetExitBarVisible(bool visible) {
    Image1->setVisible(visible);
    if (visible) Image1->raise();
}

void Form2::keyPressEvent(QKeyEvent* event) {
    // A held key repeats its key-down as the system repeats it.
    const int vk = VirtualKeyFromQt(event->key(), event->modifiers());
    if (vk) input_.KeyDown(vk, ShiftStateFromQt(event->modifiers()));
}

void Form2::keyReleaseEvent(QKeyEvent* event) {
    // A repeat is a key-down only; the key goes up once, when released.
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
