/*
 * The launcher dialog: a fixed-size window with a prompt, a line edit for the script name and two
 * buttons that accept or reject. The caller reads the typed name through scriptName after the
 * dialog closes.
 */
#include "player/windows/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kobri {

Form1::Form1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("KOBRI Kernel"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(455, 69);

    Label1 = new QLabel(QStringLiteral("テキストファイルを指定してください"), this);
    Label1->setGeometry(8, 8, 209, 25);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(16, 24, 425, 18);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("開始"), this);
    Command1->setGeometry(16, 48, 129, 17);
    // As the default button, Start is pressed by Enter in the line edit.
    Command1->setDefault(true);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setGeometry(312, 48, 129, 17);
    Command2->setObjectName(QStringLiteral("Command2"));
    // The edit (y 24 to 42) overlaps the label (y 8 to 33), so raising it keeps it above the label
    // and clickable.
    Text1->raise();

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

QString Form1::scriptName() const {
    // The name is returned exactly as typed, with no trimming.
    return Text1->text();
}

}  // namespace kobri
