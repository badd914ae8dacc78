#pragma once
// The text-entry dialog: a frameless modal window over the darkened part of
// the game screen it covers, with a prompt, a one-line text box and OK. OK
// is enabled only while the box holds text; Enter in the box presses it,
// unless the input method is still composing, when Enter confirms the
// composition instead.
#include <QDialog>
#include <QImage>
#include <string>

#include "platform/pixel_view.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kobri {

class Form4 : public QDialog {
    Q_OBJECT
  public:
    explicit Form4(QWidget* parent = nullptr);
    // Title and prompt; the box holds defaultText, all of it selected.
    void Ask(const std::u16string& title, const std::u16string& prompt,
             const std::u16string& defaultText);
    void SetBackdrop(PixelView backdrop);
    void SetScale(double scale);

    // The text confirmed with OK.
    std::u16string EntryText;

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override {}

  private:
    void ClickOk();

    QImage backdrop_;
    double scale_ = 1;
};

}  // namespace kobri
