#pragma once
// The list dialog: a frameless modal window over the darkened part of the
// game screen it covers. The reader selects an entry in List1 and confirms
// it with OK (Command1) or Enter; OK is enabled only while an entry is
// selected, and nothing else closes the dialog.
#include <QDialog>
#include <QImage>
#include <string>
#include <vector>

#include "platform/pixel_view.h"

class QListWidget;
class QPushButton;

namespace kobri {

class Form3 : public QDialog {
    Q_OBJECT
  public:
    explicit Form3(QWidget* parent = nullptr);
    void SetEntries(const std::vector<std::u16string>& entries);
    // What is drawn behind the controls, the client size; kept as a copy.
    void SetBackdrop(PixelView backdrop);
    // Everything drawn `scale` times as large, as the game screen is drawn
    // in full screen.
    void SetScale(double scale);

    // The entry (from 0) selected when OK was last pressed; -1 for none.
    int ListChoiceResult = -1;

    QListWidget* List1;
    QPushButton* Command1;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // There is no cancel: Escape and the window manager's close do nothing.
    void reject() override {}

  private:
    friend class ChoiceList;
    // Command1 is enabled exactly when an entry is selected.
    void UpdateOk();
    void ClickOk();
    bool HasSelection() const;

    QImage backdrop_;
    double scale_ = 1;
};

}  // namespace kobri
