#pragma once
// The launcher: asks for the first script's name when start-up finds none.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kobri {

class Form1 : public QDialog {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);
    QString scriptName() const;

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;  // "開始": accept
    QPushButton* Command2;  // "キャンセル": reject
};

}  // namespace kobri
