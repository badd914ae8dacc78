// The binder's main window and log window, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "binder/binder_texts.h"
#include "binder/windows/form1.h"
#include "binder/windows/form2.h"
#include "tests/binder/binder_fixture.h"

namespace kobri::binder {
namespace {

using testing::BinderFolder;

// The windows with their message boxes recorded instead of shown.
struct QuietForm1 : Form1 {
    using Form1::Form1;
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
};
// Answering Abort to every failure ends a build without a modal box that would stop the test.
struct QuietForm2 : Form2 {
    using Form2::Form2;
    std::vector<std::string> messages;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    StepAnswer AskAboutFailure(const std::string&, const std::string&) override {
        return StepAnswer::Abort;
    }
};

TEST(BinderForm1, LayoutAndTexts) {
    BinderSession session;
    Form2 log(session);
    // The binder folder does not exist; this test only reads layout and never touches files.
    Form1 f(session, log, "/nowhere");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KOBRI Binder GT"));
    EXPECT_EQ(f.size(), QSize(445, 207));
    struct Case {
        QWidget* control;
        QRect geometry;
        QString text;
    } cases[] = {
        {f.Label2, {8, 8, 217, 17}, QStringLiteral("書き出しファイル名")},
        {f.Text1, {16, 24, 209, 18}, QStringLiteral("Untitled.exe")},
        {f.Picture1, {16, 48, 209, 9}, {}},
        {f.Command2, {8, 64, 225, 49}, QStringLiteral("コンパイル")},
        {f.Command5, {8, 64, 225, 137}, QStringLiteral("超コンパイル")},
        {f.Label1, {232, 8, 121, 41}, QStringLiteral("ファイルリスト")},
        {f.List1, {248, 24, 177, 148}, {}},
        {f.Command1, {248, 176, 177, 25}, QStringLiteral("Clear")},
        {f.Command3, {8, 216, 225, 41}, QStringLiteral("ディスコンパイル")},
        {f.Text2, {248, 216, 177, 18}, QStringLiteral("Text2")},
        {f.Command4, {8, 264, 225, 41}, QStringLiteral("ヘッダ生成テスト")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.text.toStdString();
        QString shown;
        // Only the matching cast fills shown. Controls of other kinds leave it empty, as their {}
        // cases expect.
        if (auto* b = qobject_cast<QPushButton*>(c.control)) shown = b->text();
        if (auto* l = qobject_cast<QLabel*>(c.control)) shown = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(c.control)) shown = e->text();
        EXPECT_EQ(shown, c.text);
    }
    // Both compile buttons can be pressed: "コンパイル" lies on top.
    EXPECT_EQ(f.childAt(20, 80), f.Command2);
    EXPECT_EQ(f.childAt(20, 150), f.Command5);
    // The diagnostic commands lie below the window but take the focus.
    EXPECT_EQ(f.Command3->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

// Local files keep their order, duplicates included. The https URL is dropped.
TEST(BinderForm1, DroppedFilesAreAppendedAndClearEmptiesTheList) {
    BinderSession session;
    Form2 log(session);
    Form1 f(session, log, "/nowhere");
    f.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/g/bg.bmp")),
                  QUrl::fromLocalFile(QStringLiteral("/g/top.txt")),
                  QUrl::fromLocalFile(QStringLiteral("/g/bg.bmp")),
                  QUrl(QStringLiteral("https://example.invalid/x.bmp"))});
    f.List1->AddDroppedFiles(data);
    EXPECT_EQ(f.List1->Paths(), (std::vector<std::string>{"/g/bg.bmp", "/g/top.txt", "/g/bg.bmp"}));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.List1->count(), 0);
}

TEST(BinderForm1, LongPathsKeepTheirFileNameInSight) {
    BinderSession session;
    Form2 log(session);
    Form1 f(session, log, "/nowhere");
    f.show();
    const std::string path =
        "/home/someone/projects/a-rather-long-folder-name/another-level/bg_room_evening.bmp";
    f.List1->AddPath(path);
    f.List1->AddPath("/g/top.txt");
    // Events are processed so the layout is settled before anything is measured.
    QApplication::processEvents();
    // The list is narrow: a long path is shortened in its middle, within
    // the list's width, never scrolled out of sight at its end.
    EXPECT_EQ(f.List1->textElideMode(), Qt::ElideMiddle);
    // A maximum of 0 means the list cannot scroll sideways.
    EXPECT_EQ(f.List1->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < f.List1->count(); ++i)
        EXPECT_LE(f.List1->visualItemRect(f.List1->item(i)).right(), f.List1->viewport()->width());
    // What the entries show: the folders give way before the file name.
    const QFontMetrics metrics(f.List1->font());
    const QString shortPath = QStringLiteral("/g/top.txt");
    const QString longPath = QString::fromStdString(path);
    const QString longName = QStringLiteral("/g/") + QString(60, QLatin1Char('n')) + ".bmp";
    struct Case {
        QString path;
        int width;
        QString starts, ends;  // of the text shown
    } cases[] = {
        {shortPath, 400, shortPath, shortPath},
        {longPath, metrics.horizontalAdvance(longPath), longPath, longPath},
        {longPath, metrics.horizontalAdvance(longPath) - 1, QStringLiteral("/home/"),
         QStringLiteral("/bg_room_evening.bmp")},
        {longPath, 170, QStringLiteral("/h"), QStringLiteral("/bg_room_evening.bmp")},
        {longPath, metrics.horizontalAdvance(QStringLiteral("\u2026/bg_room_evening.bmp")),
         QStringLiteral("\u2026/bg_"), QStringLiteral("/bg_room_evening.bmp")},
        {longName, 120, QStringLiteral("nnn"), QStringLiteral("n.bmp")},
    };
    for (const auto& c : cases) {
        const QString shown = ElidedPath(c.path, metrics, c.width);
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.starts) && shown.endsWith(c.ends)) << shown.toStdString();
        // The shown text equals the path only in the cases where the whole path is expected.
        EXPECT_EQ(shown == c.path, c.starts == c.path) << shown.toStdString();
    }
    // The whole path is the entry's tip, and the entry keeps it.
    EXPECT_EQ(f.List1->item(0)->toolTip(), QString::fromStdString(path));
    // Paths returns the full paths, not the shortened text on screen.
    EXPECT_EQ(f.List1->Paths(), (std::vector<std::string>{path, "/g/top.txt"}));
}

TEST(BinderForm1, CompileShowsDoneOnlyWhenTheGameWasWritten) {
    BinderFolder app;
    BinderSession session;
    Form2 log(session);
    QuietForm1 f(session, log, app.path());
    f.show();
    f.List1->AddPath(app.Write("top.txt", "<END>\r\n"));
    f.List1->AddPath(app.Write("bg.bmp", std::string(10000, 'b')));
    // Here 7 + 10000 bytes of data is too little. The title stays unchanged, the progress stays at
    // 0, and top.txt has still moved to the end.
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.messages, std::vector<std::string>{kTooLittleData});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("KOBRI Binder GT"));
    EXPECT_EQ(f.Picture1->Fraction(), 0.0);  // nothing was written
    // The first script moved to the end of the window's list.
    EXPECT_EQ(f.List1->Paths().back(), app.path() + "/top.txt");

    // Another 300 bytes brings the data to 10307 bytes, and the build succeeds.
    f.List1->AddPath(app.Write("more.bmp", std::string(300, 'm')));
    f.Text1->setText(QStringLiteral("game"));
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("完了"));
    EXPECT_EQ(f.Picture1->Fraction(), 1.0);
    EXPECT_TRUE(f.Command1->isEnabled() && f.Command2->isEnabled());
    // The game holds the player image plus more than 10300 bytes of stored data and index.
    EXPECT_GT(app.Read("game").size(), app.image().size() + 10300);
}

TEST(BinderForm1, SuperCompileLogsTheBuildAndThenTheLogMayClose) {
    BinderFolder app;
    BinderFolder game;
    BinderSession session;
    QuietForm2 log(session);
    // Failures answer Abort, so the click cannot block on a box.
    QuietForm1 f(session, log, app.path());
    f.show();
    f.List1->AddPath(game.Write("top.txt", "<END>\r\n"));
    f.List1->AddPath(game.Write("bg.bmp", std::string(20000, 'b')));
    QTest::mouseClick(f.Command5, Qt::LeftButton);
    EXPECT_TRUE(log.isVisible());
    EXPECT_TRUE(session.buildDone);
    EXPECT_TRUE(f.Command5->isEnabled());
    const QString text = log.Text1->toPlainText();
    // Each log line is prefixed with a newline, so the text starts with one.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n使用ファイル読み込み："))) << text.toStdString();
    // 20000 / 1024 = 19.5, shown as 19.
    EXPECT_TRUE(text.contains(QStringLiteral("\nサイズ： 20000バイト。約 19キロバイトです。")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("キロバイト")));
    EXPECT_TRUE(std::filesystem::exists(game.path() + "/Untitled.exe"));
    // close() succeeds here because buildDone is set.
    EXPECT_TRUE(log.close());
}

TEST(BinderForm2, CloseIsRefusedUnlessTheBuildCompleted) {
    BinderSession session;
    Form2 log(session);
    log.show();
    session.buildRunning = true;
    EXPECT_FALSE(log.close());
    session.buildRunning = false;  // stopped early, interactive
    EXPECT_FALSE(log.close());
    session.unattended = true;  // nothing else to end the binder from
    EXPECT_TRUE(log.close());
}

TEST(BinderForm2, TheLogFollowsTheWindowSize) {
    BinderSession session;
    Form2 log(session);
    EXPECT_EQ(log.windowTitle(), QStringLiteral("Makefileからバインドします。"));
    EXPECT_EQ(log.size(), QSize(346, 177));
    // The text area is one pixel narrower than the window and just as tall.
    EXPECT_EQ(log.Text1->geometry(), QRect(0, 0, 345, 177));
    EXPECT_FALSE(log.List1->isVisibleTo(&log));
    log.show();
    log.resize(500, 300);
    QApplication::processEvents();
    EXPECT_EQ(log.Text1->size(), QSize(499, 300));
    // 2000/15 is about 133, and 120 is below that, so Text1 keeps its height of 300.
    log.resize(400, 120);  // below 2000/15: only the width follows
    QApplication::processEvents();
    EXPECT_EQ(log.Text1->size(), QSize(399, 300));
}

// Answers the next modal box by pressing the button with the given role's
// standard button, after recording its title and text.
void AnswerNextBox(QMessageBox::StandardButton button, QString* title, QString* text) {
    // A zero timer runs once the modal box's own event loop is going, while the call under test is
    // still blocked waiting for an answer.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *title = box->windowTitle();
        *text = box->text();
        // Clicking closes the box, and the chosen button becomes the StepAnswer returned.
        box->button(button)->click();
    });
}

TEST(BinderForm2, TheErrorDialogAndMessagesAreRealMessageBoxes) {
    BinderSession session;
    Form2 log(session);
    log.show();
    QString title, text;
    AnswerNextBox(QMessageBox::Retry, &title, &text);
    EXPECT_EQ(log.AskAboutFailure("ファイルが見つかりません。 (/a/b.bmp)", "/a/b.bmp"),
              StepAnswer::Retry);
    EXPECT_EQ(title, QStringLiteral("コンパイラ"));
    // The box text is the message, a newline, then the context.
    EXPECT_EQ(text, QStringLiteral("ファイルが見つかりません。 (/a/b.bmp)\n/a/b.bmp"));
    AnswerNextBox(QMessageBox::Ignore, &title, &text);
    EXPECT_EQ(log.AskAboutFailure("x", ""), StepAnswer::Ignore);
    AnswerNextBox(QMessageBox::Abort, &title, &text);
    EXPECT_EQ(log.AskAboutFailure("x", ""), StepAnswer::Abort);

    // A plain message is a box with an Ok button, titled kobribind.
    AnswerNextBox(QMessageBox::Ok, &title, &text);
    log.ShowMessage(kNoTopFile);
    EXPECT_EQ(title, QStringLiteral("kobribind"));
    EXPECT_EQ(text, QStringLiteral(
                        "トップファイルがありません。\n最初に読み出されるファイルはTop.txtにしてください"));
}

}  // namespace
}  // namespace kobri::binder

int main(int argc, char** argv) {
    // Qt reads QT_QPA_PLATFORM when QApplication is made, so it has to be set first. The
    // QApplication must then exist before any test makes a widget.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
