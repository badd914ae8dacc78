/*
 * Builds the list dialog's controls at fixed positions scaled by SetScale, fills List1 from
 * SetEntries and paints a copied backdrop behind them. ChoiceList's mouse and key handlers and the
 * activation change all call UpdateOk, so Command1 follows the selection. ClickOk, reached from
 * the button or from Enter in the list, stores the selected row in ListChoiceResult and accepts
 * only when a row is selected.
 */
#include "player/windows/form3.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "platform/qt/qt_strings.h"
#include "player/windows/dialog_scale.h"

namespace kobri {

namespace {
// Unscaled sizes; SetScale multiplies this size and both rectangles by its factor, so the layout
// keeps its proportions.
constexpr QSize kClientSize(264, 113);
constexpr QRect kListRect(8, 8, 249, 64);
constexpr QRect kOkRect(8, 80, 249, 25);

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

// List1: every press, key down and key up brings OK up to date; Enter,
// down or up, presses OK while it is enabled.
class ChoiceList : public QListWidget {
  public:
    ChoiceList(Form3* form) : QListWidget(form), form_(form) {}

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QListWidget::mousePressEvent(e);
        form_->UpdateOk();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // The key is looked at before the list moves its selection.
        form_->UpdateOk();
        if (IsEnter(e->key())) {
            // Enter is consumed here and never reaches QListWidget; a press and its release may
            // each call ClickOk while OK is enabled.
            if (form_->Command1->isEnabled()) form_->ClickOk();
            e->accept();
            return;
        }
        QListWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QListWidget::keyReleaseEvent(e);
        form_->UpdateOk();
        // UpdateOk runs after the base handler here, so a selection the key has just moved is
        // already counted.
        if (IsEnter(e->key()) && form_->Command1->isEnabled()) form_->ClickOk();
    }

  private:
    Form3* form_;
};

Form3::Form3(QWidget* parent) : QDialog(parent) {
    // A dialog of the game window: no frame, no entry of its own in the
    // task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("選択してください"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    List1 = new ChoiceList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { ClickOk(); });
    // Called once both controls exist, since it sets their geometry; a factor of 1 gives the
    // unscaled layout.
    SetScale(1);
    List1->setFocus();
}

void Form3::SetEntries(const std::vector<std::u16string>& entries) {
    List1->clear();
    for (const std::u16string& e : entries) List1->addItem(ToQString(e));
}

void Form3::SetBackdrop(PixelView backdrop) {
    backdrop_ = BackdropImage(backdrop);
}

void Form3::SetScale(double scale) {
    scale_ = scale;
    setFixedSize(Scaled(kClientSize, scale));
    List1->setGeometry(Scaled(kListRect, scale));
    Command1->setGeometry(Scaled(kOkRect, scale));
    ScaleFont(this, scale);
}

void Form3::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackdrop(painter, rect(), backdrop_);
}

void Form3::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // SetEntries never touches OK, so activation brings it in line with whatever is selected when
    // the dialog is shown.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) UpdateOk();
}

bool Form3::HasSelection() const {
    return !List1->selectedItems().isEmpty();
}

void Form3::UpdateOk() {
    Command1->setEnabled(HasSelection());
}

void Form3::ClickOk() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // With the third entry selected, row gives 2; with none, the result is -1 and the dialog stays
    // open.
    ListChoiceResult = selected.isEmpty() ? -1 : List1->row(selected.first());
    if (!selected.isEmpty()) accept();
}

}  // namespace kobri
