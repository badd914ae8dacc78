#include "sheetmaker/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "platform/qt/qt_picture_decoder.h"
#include "sheetmaker/canvas_view.h"
#include "sheetmaker/picture_file.h"

namespace kobri::stencil {

namespace {

constexpr int kViewportWidth = 329;  // outer sizes, frame included
constexpr int kViewportHeight = 265;

const QStringList kHelpLines = {
    QStringLiteral("○ステンシラーの説明○"),
    QStringLiteral("　　いわゆる、マスクを作成するソフトです。"),
    QStringLiteral("　　それ以上のどんな機能も有りません。"),
    QStringLiteral("　　白いところを左クリックすれば、クリップボードの内容がロードされます"),
    QStringLiteral("　　画像を右クリックしたところが、透明色として抜き出されます"),
    QStringLiteral("　　白いところにファイルをドロップしても、ロードできます。"),
};

// Message texts separate lines with CR LF; a Qt label breaks at LF only.
QString ForDisplay(const std::string& text) {
    return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// One tenth, to the nearest integer, halves to the even one.
int TenthRoundedToEven(int value) {
    int q = value / 10;
    const int r = value % 10;
    if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
    return q;
}

// Sets up one scroll bar for a canvas of the given outer extent.
void SetUpScrollBar(QScrollBar* bar, int canvasExtent, int viewportExtent) {
    const int max = canvasExtent - viewportExtent;
    if (max > 0) {
        bar->setRange(0, max);
        bar->setPageStep(TenthRoundedToEven(max));
        bar->setEnabled(true);
    } else {
        bar->setRange(0, 0);
        bar->setEnabled(false);
    }
    bar->setValue(0);
}

}  // namespace

Form1::Form1(PictureDecoder& decoder) : decoder_(decoder) {
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    // Fixed size, a close button, no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    state_.canvas.background = palette().color(QPalette::Window).rgb();

    Picture1 = new QFrame(this);
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setGeometry(0, 0, kViewportWidth, kViewportHeight);
    viewportInside_ = new QWidget(Picture1);
    viewportInside_->setGeometry(Picture1->contentsRect());
    viewportInside_->setAutoFillBackground(true);
    QPalette desktop = viewportInside_->palette();
    desktop.setColor(QPalette::Window, desktop.color(QPalette::Dark));
    viewportInside_->setPalette(desktop);

    Picture2 = new CanvasView(state_.canvas, viewportInside_);
    Picture2->move(0, 0);
    Picture2->onPress = [this](Qt::MouseButton b, int x, int y) { OnCanvasPress(b, x, y); };
    Picture2->onDrop = [this](const QString& file) { OnDrop(file); };

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setGeometry(0, 264, 329, 17);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setGeometry(328, 0, 17, 265);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
        // valueChanged also fires for every step of a dragged thumb.
        connect(bar, &QScrollBar::valueChanged, this, [this] { PlaceCanvas(); });
    }

    Command1 = new QPushButton(QString::fromUtf8(kBuildCaption), this);
    Command1->setGeometry(0, 288, 345, 25);
    Command2 = new QPushButton(QStringLiteral("説明"), this);
    Command2->setGeometry(0, 320, 345, 25);
    // Direct connections: a click during a build is handled inside the
    // build's yield, while MaskBusy still says what the click means.
    connect(Command1, &QPushButton::clicked, this, [this] { OnCommand1(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void Form1::OnCanvasPress(Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) {
        LoadClipboardPicture();
        return;
    }
    state_.TransparentColorText = ColorToText(ReadCanvasPixel(state_.canvas, x, y));
    setWindowTitle(QStringLiteral("透明色:") + QString::fromStdString(state_.TransparentColorText));
}

void Form1::OnDrop(const QString& file) {
    std::string error;
    const std::string path = QFile::encodeName(file).toStdString();
    std::optional<Picture> picture = LoadPictureFile(path, decoder_, error);
    // Anything that is not a picture is ignored without a word.
    if (!picture) return;
    state_.SourcePath = path;
    SetCanvasPicture(std::move(*picture));
    // A large dropped picture can be scrolled like a pasted one.
    SetUpScrollBars();
}

void Form1::LoadClipboardPicture() {
    const QImage image = QApplication::clipboard()->image();
    // No picture on the clipboard: nothing changes.
    if (image.isNull()) return;
    SetCanvasPicture(PictureFromImage(image));
    SetUpScrollBars();
}

void Form1::SetCanvasPicture(Picture picture) {
    state_.canvas.picture = std::move(picture);
    Picture2->CanvasChanged();
}

void Form1::SetUpScrollBars() {
    SetUpScrollBar(HScroll1, Picture2->width(), kViewportWidth);
    SetUpScrollBar(VScroll1, Picture2->height(), kViewportHeight);
    PlaceCanvas();
}

void Form1::PlaceCanvas() {
    Picture2->move(-HScroll1->value(), -VScroll1->value());
}

void Form1::OnCommand1() {
    if (!state_.MaskBusy) {
        BuildSheet(state_, *this);
        return;
    }
    if (!AskYesNo(QStringLiteral("中断してもよろしいですか？"))) return;
    // The build notices at its next column and stops without saving.
    state_.MaskBusy = false;
    Command1->setText(QString::fromUtf8(kStartCaption));
    setWindowTitle(QString::fromUtf8(kAbortedCaption));
}

void Form1::ShowHelp() {
    ShowMessage(kHelpLines.join(QStringLiteral("\r\n")).toStdString());
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!state_.MaskBusy) {
        event->accept();
        return;
    }
    if (!AskYesNo(QStringLiteral("中断し、終了してもよろしいですか？"))) {
        event->ignore();
        return;
    }
    // The build stops right after the yield it is in, without saving; the
    // program ends as the window closes.
    state_.MaskBusy = false;
    event->accept();
}

bool Form1::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle), text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box with Escape or its title bar answers No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Form1::SetCaption(const std::string& text) {
    setWindowTitle(QString::fromUtf8(text));
}

void Form1::SetBuildButtonCaption(const std::string& text) {
    Command1->setText(QString::fromUtf8(text));
}

void Form1::YieldOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Form1::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle), ForDisplay(text),
                    QMessageBox::Ok, this);
    box.exec();
}

}  // namespace kobri::stencil
