// The mask maker's window under QTest on the offscreen platform: controls,
// help box, picking, scroll bars, drops, builds, abort and closing. Message
// boxes are real; a filter answers them as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/qt/qt_services.h"
#include "sheet_fixture.h"
#include "sheetmaker/canvas_view.h"
#include "sheetmaker/form1.h"

namespace kobri::stencil {
namespace {

namespace fs = std::filesystem;
using testing::MakePicture;
using testing::TempFolder;

// One record per message box, taken when the box is shown, so a test can still check its title,
// text and buttons after the box has been answered and destroyed.
struct SeenBox {
    QString title, text;
    QMessageBox::StandardButtons buttons;
};

// Answers each message box as it opens with the next scripted button (OK
// when none is left) and remembers what it showed.
class BoxAnswerer : public QObject {
  public:
    // The filter goes on the whole application because message boxes open as their own top-level
    // windows, not as children of the form; the destructor takes it off so this answerer stops
    // once its test's fixture is gone.
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    // Consumed front to back, one per box shown; a box shown after the queue runs dry gets Ok.
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<SeenBox> seen;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        // Only non-spontaneous Show events count: show() sends one such event per opening, so each
        // box is recorded and answered once even if the window system also reports it.
        if (!box || event->type() != QEvent::Show || event->spontaneous()) return false;
        seen.push_back({box->windowTitle(), box->text(), box->standardButtons()});
        // Ok is the default so boxes a test did not script, such as the build's final report,
        // still close and let the code after them run.
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        QPointer<QMessageBox> guard(box);
        // The click is deferred by a zero timer so it runs inside the box's own event loop and
        // that loop returns the chosen button. The timer is tied to the box, and the guard checks
        // again that the box still exists before touching it.
        QTimer::singleShot(0, box, [guard, answer] {
            if (!guard) return;
            // button() gives null when the box has no such standard button; the test then fails
            // and reject() still closes the box, so the modal loop cannot hang.
            if (QAbstractButton* button = guard->button(answer)) {
                button->click();
            } else {
                ADD_FAILURE() << "no such button on " << guard->text().toStdString();
                guard->reject();
            }
        });
        // Returning false lets the box's Show event go on normally.
        return false;
    }
};

// Records every window caption and runs actions inside the yield that
// follows a given caption, as a user acting while the build runs.
class CaptionWatch : public QObject {
  public:
    // Only the watched widget is filtered, and the reference must not outlive it. By the time
    // WindowTitleChange arrives, windowTitle() already holds the new caption.
    explicit CaptionWatch(QWidget& w) : window_(w) { w.installEventFilter(this); }
    ~CaptionWatch() override { window_.removeEventFilter(this); }
    std::vector<QString> captions;
    std::vector<std::pair<QString, std::function<void()>>> actions;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowTitleChange) return false;
        captions.push_back(window_.windowTitle());
        for (auto& [caption, action] : actions)
            if (caption == window_.windowTitle()) QTimer::singleShot(0, this, action);
        return false;
    }

  private:
    QWidget& window_;
};

// A drag-enter event is sent before the drop so the target can accept the drag first. Both events
// are delivered synchronously, so the stack-held mime data outlives them.
void DropFiles(QWidget* target, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Picture pixels are row-major, so pixel (x, y) sits at y * width + x.
QImage ImageOf(const Picture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) image.setPixel(x, y, p.pixels[y * p.width + x]);
    return image;
}

// A press at a canvas pixel (inside the two-pixel frame).
void ClickCanvas(Form1& f, Qt::MouseButton button, int x, int y) {
    QTest::mouseClick(f.Picture2, button, {}, QPoint(x + 2, y + 2));
}

// Member order matters: the decoder is built before the form that holds a reference to it and
// destroyed after it. savedCurrent is read before SetUp changes the current folder, so TearDown
// can put it back.
class StencilWindow : public ::testing::Test {
  protected:
    std::unique_ptr<PictureDecoder> decoder = CreateQtPictureDecoder();
    std::unique_ptr<Form1> form = std::make_unique<Form1>(*decoder);
    BoxAnswerer boxes;
    TempFolder dir;
    QString savedCurrent = QDir::currentPath();

    void SetUp() override {
        form->show();
        // Cleared so a picture left by an earlier test cannot make a left click load something.
        QApplication::clipboard()->clear();
        // A clipboard-only sheet lands in the current folder.
        QDir::setCurrent(QString::fromStdString(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(savedCurrent); }

    // Returns the full path, which tests use both as the drop URL and inside the expected message
    // text.
    std::string PutPicture(const std::string& name, const Picture& p) {
        testing::WriteBmp(dir / name, p);
        return dir / name;
    }
    // Sorted because directory iteration order is unspecified.
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StencilWindow, ControlsAsTheyOpen) {
    Form1& f = *form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ステンシラー"));
    EXPECT_EQ(f.size(), QSize(348, 349));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(f.Picture1->geometry(), QRect(0, 0, 329, 265));
    EXPECT_EQ(f.Picture2->mapTo(&f, QPoint(0, 0)), QPoint(2, 2));  // inside the viewport's frame
    EXPECT_EQ(f.Picture2->size(), QSize(321, 241));
    for (QFrame* box : {f.Picture1, static_cast<QFrame*>(f.Picture2)}) {
        EXPECT_EQ(box->frameWidth(), 2);
        EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
    }
    EXPECT_EQ(f.HScroll1->geometry(), QRect(0, 264, 329, 17));
    EXPECT_EQ(f.HScroll1->orientation(), Qt::Horizontal);
    EXPECT_EQ(f.VScroll1->geometry(), QRect(328, 0, 17, 265));
    EXPECT_EQ(f.VScroll1->orientation(), Qt::Vertical);
    EXPECT_FALSE(f.HScroll1->isEnabled());
    EXPECT_FALSE(f.VScroll1->isEnabled());
    EXPECT_EQ(f.Command1->geometry(), QRect(0, 288, 345, 25));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("作成"));
    EXPECT_EQ(f.Command2->geometry(), QRect(0, 320, 345, 25));
    EXPECT_EQ(f.Command2->text(), QStringLiteral("説明"));

    // The empty canvas shows the window background colour inside its frame.
    const QImage canvas = f.Picture2->grab().toImage();
    // With a 321 x 241 widget and a two-pixel frame, (2, 2) is the first pixel inside the frame
    // and (318, 238) is the last one, since 321 - 2 - 1 = 318 and 241 - 2 - 1 = 238.
    EXPECT_EQ(canvas.pixel(2, 2), f.palette().color(QPalette::Window).rgb());
    EXPECT_EQ(canvas.pixel(318, 238), f.palette().color(QPalette::Window).rgb());
}

TEST_F(StencilWindow, HelpBox) {
    QTest::mouseClick(form->Command2, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("ステンシラー"));
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(
        boxes.seen[0].text,
        QStringLiteral("○ステンシラーの説明○\n"
                       "　　いわゆる、マスクを作成するソフトです。\n"
                       "　　それ以上のどんな機能も有りません。\n"
                       "　　白いところを左クリックすれば、クリップボードの内容がロードされます\n"
                       "　　画像を右クリックしたところが、透明色として抜き出されます\n"
                       "　　白いところにファイルをドロップしても、ロードできます。"));
}

TEST_F(StencilWindow, PickingTakesTheColourUnderThePointer) {
    Form1& f = *form;
    // Before any picture: the canvas's background colour.
    ClickCanvas(f, Qt::RightButton, 100, 100);
    const QColor bg = f.palette().color(QPalette::Window);
    // The caption lists blue, green, red, in that order.
    const QString bgText = QStringLiteral("%1,%2,%3").arg(bg.blue()).arg(bg.green()).arg(bg.red());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("透明色:") + bgText);

    // Nothing on the clipboard: a left click changes nothing.
    ClickCanvas(f, Qt::LeftButton, 10, 10);
    EXPECT_EQ(f.Picture2->size(), QSize(321, 241));
    EXPECT_FALSE(f.state().canvas.HasPicture());

    QApplication::clipboard()->setImage(
        ImageOf(MakePicture(20, 10, [](int x, int) { return x < 10 ? 0xFF0000u : 0x123456u; })));
    ClickCanvas(f, Qt::LeftButton, 10, 10);
    // A 20 x 10 picture gives a 24 x 14 canvas: two frame pixels on each side.
    EXPECT_EQ(f.Picture2->size(), QSize(24, 14));
    ClickCanvas(f, Qt::RightButton, 3, 4);
    // Pure red 0xFF0000 comes out as blue 0, green 0, red 255.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("透明色:0,0,255"));  // pure red
    EXPECT_EQ(f.state().TransparentColorText, "0,0,255");
    ClickCanvas(f, Qt::MiddleButton, 15, 4);
    // The middle button picks as well. 0x123456 is red 18, green 52, blue 86, shown blue first.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("透明色:86,52,18"));
}

TEST_F(StencilWindow, ClipboardPictureSetsUpTheScrollBars) {
    Form1& f = *form;
    // Outer canvas 354 x 300 in a 329 x 265 viewport: maxima 25 and 35,
    // large steps 2.5 and 3.5 rounded to the even neighbour.
    QApplication::clipboard()->setImage(
        ImageOf(MakePicture(350, 296, [](int, int) { return 0u; })));
    ClickCanvas(f, Qt::LeftButton, 1, 1);
    EXPECT_TRUE(f.HScroll1->isEnabled());
    // 350 + 4 = 354 outer width, minus the 329 viewport, gives 25; 296 + 4 = 300, minus 265, gives
    // 35.
    EXPECT_EQ(f.HScroll1->maximum(), 25);
    EXPECT_EQ(f.HScroll1->pageStep(), 2);
    EXPECT_TRUE(f.VScroll1->isEnabled());
    EXPECT_EQ(f.VScroll1->maximum(), 35);
    EXPECT_EQ(f.VScroll1->pageStep(), 4);

    f.HScroll1->setValue(10);
    f.VScroll1->setValue(35);
    // The canvas moves left and up by the bar values.
    EXPECT_EQ(f.Picture2->pos(), QPoint(-10, -35));
    // The pixel under the pointer is the canvas pixel there, scrolled or not.
    QTest::mouseClick(f.Picture2, Qt::RightButton, {}, QPoint(2 + 300, 2 + 290));
    // The picture is all black, so any pixel picked reads 0,0,0.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("透明色:0,0,0"));

    // A small picture: both bars off, the canvas back at the corner.
    QApplication::clipboard()->setImage(ImageOf(MakePicture(40, 30, [](int, int) { return 0u; })));
    // The click at (300, 290) lands inside the big canvas that is still shown; after loading, both
    // bar values reset to 0.
    ClickCanvas(f, Qt::LeftButton, 300, 290);
    EXPECT_FALSE(f.HScroll1->isEnabled());
    EXPECT_FALSE(f.VScroll1->isEnabled());
    EXPECT_EQ(f.HScroll1->value(), 0);
    EXPECT_EQ(f.VScroll1->value(), 0);
    EXPECT_EQ(f.Picture2->pos(), QPoint(0, 0));
}

TEST_F(StencilWindow, DroppedPictureThenClipboardPictureSavesUnderTheDroppedName) {
    Form1& f = *form;
    std::ofstream(dir / "notes.txt") << "not a picture";
    // A file that does not decode leaves the canvas and the name untouched and opens no box; the
    // build below expects exactly one box in all.
    DropFiles(f.Picture2, {QUrl::fromLocalFile(QString::fromStdString(dir / "notes.txt"))});
    EXPECT_FALSE(f.state().canvas.HasPicture());
    EXPECT_EQ(f.state().SourcePath, "");

    const std::string p =
        PutPicture("big.bmp", MakePicture(400, 100, [](int x, int) { return x % 2 ? 0xFFu : 0u; }));
    // Only the first of several dropped files counts.
    DropFiles(f.Picture2, {QUrl::fromLocalFile(QString::fromStdString(p)),
                           QUrl::fromLocalFile(QString::fromStdString(dir / "notes.txt"))});
    EXPECT_EQ(f.state().SourcePath, p);
    // 400 x 100 gives a 404 x 104 canvas: 404 is wider than the 329 viewport, and 104 fits within
    // 265.
    EXPECT_EQ(f.Picture2->size(), QSize(404, 104));
    EXPECT_TRUE(f.HScroll1->isEnabled());  // a dropped picture scrolls too
    EXPECT_FALSE(f.VScroll1->isEnabled());

    QApplication::clipboard()->setImage(ImageOf(MakePicture(8, 6, [](int, int) { return 0u; })));
    ClickCanvas(f, Qt::LeftButton, 1, 1);
    EXPECT_EQ(f.state().SourcePath, p);  // the clipboard leaves the name
    ClickCanvas(f, Qt::RightButton, 1, 1);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    // The report gives width and height plus one (8 x 6 becomes 9 x 7) and names Mask.bmp, while
    // the file actually written is the dropped name plus "mask.bmp", holding the clipboard
    // picture.
    EXPECT_EQ(boxes.seen[0].text,
              QString::fromStdString(p) +
                  QStringLiteral("幅9,高さ7でした。\nMask.bmpと言う名前で保存されました"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"big.bmp", "big.bmpmask.bmp", "notes.txt"}));
}

TEST_F(StencilWindow, ClipboardOnlySheetIsMaskBmpInTheCurrentFolder) {
    QApplication::clipboard()->setImage(ImageOf(MakePicture(8, 6, [](int, int) { return 0u; })));
    ClickCanvas(*form, Qt::LeftButton, 1, 1);
    ClickCanvas(*form, Qt::RightButton, 1, 1);
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(QStringLiteral("幅9,高さ7でした。")))
        << boxes.seen[0].text.toStdString();
    // With no dropped name, the sheet goes into the current folder that SetUp pointed at the
    // temporary folder.
    EXPECT_EQ(Files(), std::vector<std::string>{"mask.bmp"});
}

TEST_F(StencilWindow, NothingPickedOnlySaysSo) {
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("透明色が設定されていません"));
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("ステンシラー"));
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Ok);
    // Caption and button keep their opening text, and nothing is written.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ステンシラー"));
    EXPECT_EQ(form->Command1->text(), QStringLiteral("作成"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(StencilWindow, BuildCountsTheColumnsInTheCaption) {
    Form1& f = *form;
    const std::string p =
        PutPicture("pic.bmp", MakePicture(100, 80, testing::WhiteBackgroundPicture));
    DropFiles(f.Picture2, {QUrl::fromLocalFile(QString::fromStdString(p))});
    ClickCanvas(f, Qt::RightButton, 5, 5);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("透明色:255,255,255"));

    CaptionWatch watch(f);
    QString buttonDuringBuild;
    // Records the button text midway, while the build is still running.
    watch.actions.push_back(
        {QStringLiteral("現在5/101を処理中です"), [&] { buttonDuringBuild = f.Command1->text(); }});
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    // A 100-column picture counts 101 columns, and captions run from 0 to 101, making 102 in all.
    ASSERT_EQ(watch.captions.size(), 102u);
    for (int i = 0; i <= 101; ++i)
        EXPECT_EQ(watch.captions[i], QStringLiteral("現在%1/101を処理中です").arg(i));
    EXPECT_EQ(buttonDuringBuild, QStringLiteral("中断"));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title, QStringLiteral("ステンシラー"));
    EXPECT_EQ(boxes.seen[0].text,
              QString::fromStdString(p) +
                  QStringLiteral("幅101,高さ81でした。\nMask.bmpと言う名前で保存されました"));
    // After a build, the button reads 開始 rather than 作成 as it did at opening, and the caption
    // stays on the last count.
    EXPECT_EQ(f.Command1->text(), QStringLiteral("開始"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("現在101/101を処理中です"));
    EXPECT_FALSE(f.state().MaskBusy);
    // 54 header bytes plus 204 pixels × 3 bytes × 80 rows. 612 is a multiple of 4, so rows carry
    // no padding.
    EXPECT_EQ(fs::file_size(p + "mask.bmp"), 54u + 204 * 3 * 80);  // 24 bits, rows of 612 bytes
}

TEST_F(StencilWindow, AbortAsksAndLeavesNoFile) {
    Form1& f = *form;
    const std::string p =
        PutPicture("pic.bmp", MakePicture(100, 80, testing::WhiteBackgroundPicture));
    DropFiles(f.Picture2, {QUrl::fromLocalFile(QString::fromStdString(p))});
    ClickCanvas(f, Qt::RightButton, 5, 5);

    CaptionWatch watch(f);
    const auto pressAbort = [&] { QTest::mouseClick(f.Command1, Qt::LeftButton); };
    watch.actions.push_back({QStringLiteral("現在3/101を処理中です"), pressAbort});
    watch.actions.push_back({QStringLiteral("現在5/101を処理中です"), pressAbort});
    // The first abort question, at column 3, is answered No; the second, at column 5, is answered
    // Yes.
    boxes.answers = {QMessageBox::No, QMessageBox::Yes};
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    ASSERT_EQ(boxes.seen.size(), 2u);
    for (const SeenBox& box : boxes.seen) {
        EXPECT_EQ(box.text, QStringLiteral("中断してもよろしいですか？"));
        EXPECT_EQ(box.title, QStringLiteral("ステンシラー"));
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    // No went on past column 3; Yes stopped it at column 5.
    EXPECT_EQ(watch.captions.back(), QStringLiteral("中断しました"));
    // The caption before 中断しました is column 5's, so no column after the Yes was processed.
    EXPECT_EQ(watch.captions[watch.captions.size() - 2], QStringLiteral("現在5/101を処理中です"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("中断しました"));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("開始"));
    EXPECT_FALSE(f.state().MaskBusy);
    // An aborted build leaves no partial sheet behind.
    EXPECT_EQ(Files(), std::vector<std::string>{"pic.bmp"});
}

TEST_F(StencilWindow, ClosingAsksOnlyWhileBuilding) {
    Form1& f = *form;
    const std::string p =
        PutPicture("pic.bmp", MakePicture(100, 80, testing::WhiteBackgroundPicture));
    DropFiles(f.Picture2, {QUrl::fromLocalFile(QString::fromStdString(p))});
    ClickCanvas(f, Qt::RightButton, 5, 5);
    CaptionWatch watch(f);
    bool closed = true;
    // close() returns whether the window actually closed; the attempt is made in the middle of the
    // build.
    watch.actions.push_back({QStringLiteral("現在5/101を処理中です"), [&] { closed = f.close(); }});

    // No: the window stays and the build goes on to its sheet.
    boxes.answers = {QMessageBox::No, QMessageBox::Ok};
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[0].text, QStringLiteral("中断し、終了してもよろしいですか？"));
    EXPECT_EQ(boxes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(fs::exists(p + "mask.bmp"));

    // Yes: the window closes at once and nothing more is saved.
    fs::remove(p + "mask.bmp");
    boxes.seen.clear();
    // The same watch fires again at column 5; this time Yes ends the build and closes the window.
    boxes.answers = {QMessageBox::Yes};
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Only the question appears: no report box follows a close.
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.state().MaskBusy);
    EXPECT_EQ(Files(), std::vector<std::string>{"pic.bmp"});

    // Idle, the window closes without a question.
    Form1 idle(*decoder);
    idle.show();
    // A fresh idle form closes at once, and the box count stays at the one from the previous run.
    EXPECT_TRUE(idle.close());
    EXPECT_EQ(boxes.seen.size(), 1u);
}

}  // namespace
}  // namespace kobri::stencil

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform plugin is chosen during its
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Closing a test's window must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    // QApplication has already taken the Qt options it knows out of argc and argv, so
    // InitGoogleTest parses what remains.
    return RUN_ALL_TESTS();
}
