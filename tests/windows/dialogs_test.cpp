// The list dialog and the text-entry dialog with real Qt events: when OK is
// enabled, what confirms, what does not close them, and input-method
// composition in the text box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "player/windows/form3.h"
#include "player/windows/form4.h"

namespace kobri {
namespace {

// A dialog takes keys only once it is shown, active and on the screen.
bool ShowAndWait(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowExposed(&dialog);
}

QPoint CentreOfRow(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

TEST(Form3, LayoutOfTheListDialog) {
    Form3 f;
    EXPECT_EQ(f.size(), QSize(264, 113));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("選択してください"));
    EXPECT_EQ(f.List1->geometry(), QRect(8, 8, 249, 64));
    EXPECT_EQ(f.Command1->geometry(), QRect(8, 80, 249, 25));
    EXPECT_EQ(f.Command1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.Command1->isDefault());
    EXPECT_FALSE(f.Command1->isEnabled());
    // Drawn larger over a scaled full screen.
    f.SetScale(2);
    EXPECT_EQ(f.size(), QSize(528, 226));
    EXPECT_EQ(f.List1->geometry(), QRect(16, 16, 498, 128));
}

TEST(Form3, OkStaysDisabledUntilAnEntryIsPicked) {
    Form3 f;
    f.SetEntries({u"北へ", u"南へ", u"東へ"});
    ASSERT_TRUE(ShowAndWait(f));
    // Enter and OK do nothing without a pick; Escape never closes it.
    QTest::keyClick(f.List1, Qt::Key_Return);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QTest::keyClick(f.List1, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Command1->isEnabled());

    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, CentreOfRow(f.List1, 1));
    EXPECT_TRUE(f.Command1->isEnabled());
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.ListChoiceResult, 1);
}

TEST(Form3, EnterInTheListConfirmsThePick) {
    Form3 f;
    f.SetEntries({u"a", u"b", u"c"});
    ASSERT_TRUE(ShowAndWait(f));
    f.List1->setFocus();
    QTest::keyClick(f.List1, Qt::Key_Down);
    QTest::keyClick(f.List1, Qt::Key_Down);
    EXPECT_TRUE(f.Command1->isEnabled());
    QTest::keyClick(f.List1, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.ListChoiceResult, f.List1->currentRow());
    EXPECT_GE(f.ListChoiceResult, 0);
}

TEST(Form4, LayoutOfTheTextEntryDialog) {
    Form4 f;
    f.Ask(u"名前", u"名前を入力してください", u"");
    EXPECT_EQ(f.size(), QSize(409, 97));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("名前"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("名前を入力してください"));
    EXPECT_EQ(f.Label1->pos(), QPoint(8, 8));
    EXPECT_TRUE(f.Label1->font().bold());
    EXPECT_EQ(f.Label1->font().pixelSize(), 12);
    EXPECT_EQ(f.Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(f.Text1->geometry(), QRect(8, 32, 393, 18));
    EXPECT_EQ(f.Command1->geometry(), QRect(8, 56, 393, 33));
    EXPECT_TRUE(f.Command1->isDefault());
    EXPECT_FALSE(f.Command1->isEnabled());
}

TEST(Form4, OkIsEnabledOnlyWhileTheBoxHoldsText) {
    Form4 f;
    f.Ask(u"t", u"p", u"");
    ASSERT_TRUE(ShowAndWait(f));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QTest::keyClick(f.Text1, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClicks(f.Text1, "Taro");
    EXPECT_TRUE(f.Command1->isEnabled());
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.Text1, Qt::Key_Backspace);
    EXPECT_FALSE(f.Command1->isEnabled());
    QTest::keyClicks(f.Text1, "a:b:c");
    QTest::keyClick(f.Text1, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.EntryText, u"a:b:c");
}

TEST(Form4, ADefaultTextIsSelectedSoThatTypingReplacesIt) {
    Form4 f;
    f.Ask(u"t", u"p", u"花子");
    ASSERT_TRUE(ShowAndWait(f));
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("花子"));
    QTest::keyClicks(f.Text1, "Ken");
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.EntryText, u"Ken");
}

// No input method runs on the test platform: the composition is played
// with the events an input method sends.
TEST(Form4, EnterWhileComposingConfirmsTheCompositionNotTheDialog) {
    Form4 f;
    f.Ask(u"t", u"p", u"");
    ASSERT_TRUE(ShowAndWait(f));
    f.Text1->setFocus();
    QInputMethodEvent composing(QStringLiteral("はなこ"), {});
    QApplication::sendEvent(f.Text1, &composing);
    // What is being composed is not yet text: OK stays disabled.
    EXPECT_EQ(f.Text1->text(), QString());
    EXPECT_FALSE(f.Command1->isEnabled());
    QInputMethodEvent converted(QStringLiteral("花子"), {});
    QApplication::sendEvent(f.Text1, &converted);
    QTest::keyClick(f.Text1, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("花子"));
    EXPECT_TRUE(f.Command1->isEnabled());
    QTest::keyClick(f.Text1, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.EntryText, u"花子");
}

}  // namespace
}  // namespace kobri
