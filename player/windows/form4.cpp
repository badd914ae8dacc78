/*
 * Builds the text-entry dialog: Ask sets title, prompt and a selected default text, and the
 * textChanged connection keeps OK enabled only while the box holds text. EntryLine records the
 * input method's composition so that Enter confirms it instead of reaching the default button.
 * SetScale lays out the controls and the bold prompt font; ClickOk copies the box into EntryText
 * and accepts.
 */
#include "player/windows/form4.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "platform/font_size.h"
#include "platform/qt/qt_font_engine.h"
#include "platform/qt/qt_strings.h"
#include "player/windows/dialog_scale.h"

namespace kobri {

namespace {
constexpr QSize kClientSize(409, 97);
constexpr QPoint kLabelAt(8, 8);
constexpr QRect kTextRect(8, 32, 393, 18);
constexpr QRect kOkRect(8, 56, 393, 33);
// In points; FontPixelSize turns it into pixels before the scale is applied.
constexpr double kLabelPoints = 9;
}  // namespace

// Text1. It knows whether the input method is composing, so that Enter
// then confirms the composition rather than the dialog.
class EntryLine : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void inputMethodEvent(QInputMethodEvent* e) override {
        QLineEdit::inputMethodEvent(e);
        // An empty preedit means nothing is being composed, so Enter goes to the base handler and
        // presses the default OK.
        preedit_ = e->preeditString();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && !preedit_.isEmpty()) {
            ConfirmComposition();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

  private:
    void ConfirmComposition() {
        // An input method commits what it composes; one that did not hear
        // the key (or none at all) leaves it to the box.
        QGuiApplication::inputMethod()->commit();
        // The commit may already have cleared preedit_ through inputMethodEvent; otherwise the
        // stored text is committed by hand.
        if (preedit_.isEmpty()) return;
        QInputMethodEvent commit;
        commit.setCommitString(preedit_);
        QLineEdit::inputMethodEvent(&commit);
        preedit_.clear();
    }

    QString preedit_;
};

Form4::Form4(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("入力してください"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    Label1 = new QLabel(QStringLiteral("～を入力してください"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(labelPalette);
    Text1 = new EntryLine(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command1->setDefault(true);
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { Command1->setEnabled(!text.isEmpty()); });
    connect(Command1, &QPushButton::clicked, this, [this] { ClickOk(); });
    // After the controls exist, since it moves and sizes them.
    SetScale(1);
}

void Form4::Ask(const std::u16string& title, const std::u16string& prompt,
                const std::u16string& defaultText) {
    setWindowTitle(ToQString(title));
    Label1->setText(ToQString(prompt));
    // The label is resized to its new text, so a longer prompt is not cut off.
    Label1->adjustSize();
    Text1->setText(ToQString(defaultText));
    // All of the default text is selected, so typing replaces it.
    Text1->setSelection(0, static_cast<int>(Text1->text().size()));
    // setText emits textChanged only when the text differs, so OK is set here directly as well.
    Command1->setEnabled(!Text1->text().isEmpty());
    Text1->setFocus();
}

void Form4::SetBackdrop(PixelView backdrop) {
    backdrop_ = BackdropImage(backdrop);
}

void Form4::SetScale(double scale) {
    scale_ = scale;
    setFixedSize(Scaled(kClientSize, scale));
    ScaleFont(this, scale);
    // The prompt: the proportional gothic face, 9 points bold.
    QFont labelFont(QtFontEngine().FamilyFor(u"ＭＳ Ｐゴシック"));
    // Rounded to the nearest pixel: if FontPixelSize gave 12, scale 1.5 gives 18.5, truncated to
    // 18.
    labelFont.setPixelSize(static_cast<int>(FontPixelSize(kLabelPoints) * scale + 0.5));
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    // The 1-by-1 rectangle only yields the scaled top-left; the label's size comes from adjustSize
    // with the new font.
    Label1->move(Scaled(QRect(kLabelAt, QSize(1, 1)), scale).topLeft());
    Label1->adjustSize();
    Text1->setGeometry(Scaled(kTextRect, scale));
    Command1->setGeometry(Scaled(kOkRect, scale));
}

void Form4::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackdrop(painter, rect(), backdrop_);
}

void Form4::ClickOk() {
    EntryText = FromQString(Text1->text());
    accept();
}

}  // namespace kobri
