#pragma once
// The binder's main window ("KOBRI Binder GT"): the output name, the file
// list that takes files dropped from the file manager, the two compiles,
// and the two diagnostic commands below the visible area.
#include <QFrame>
#include <QListWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "binder/compile.h"
#include "binder/windows/binder_session.h"

class QFontMetrics;
class QLabel;
class QMimeData;
class QLineEdit;
class QPushButton;

namespace kobri::binder {

class Form2;

// path as shown in width pixels: whole when it fits, else with its folders
// shortened in their middle ("/home/me/…/game/bg.bmp"), and only when even
// the file name does not fit, the name shortened in its middle.
QString ElidedPath(const QString& path, const QFontMetrics& metrics, int width);

// The list of files to bind; files dropped on it are appended in the order
// the drop delivers them, none refused.
class FileListBox : public QListWidget {
    Q_OBJECT
  public:
    explicit FileListBox(QWidget* parent = nullptr);
    std::vector<std::string> Paths() const;
    void SetPaths(const std::vector<std::string>& paths);
    void AddPath(const std::string& path);
    // What a drop delivers: every local file, in the drop's order.
    void AddDroppedFiles(const QMimeData& data);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The progress bar of the interactive compile.
class ProgressBox : public QFrame {
    Q_OBJECT
  public:
    explicit ProgressBox(QWidget* parent = nullptr);
    // The green part runs from 0 to k on a scale from 0 to n - 1.
    void SetProgress(int k, int n);
    // Empties the bar before a compile.
    void Clear();
    double Fraction() const { return fraction_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double fraction_ = 0;
};

class Form1 : public QWidget, public CompileView {
    Q_OBJECT
  public:
    Form1(BinderSession& session, Form2& log, std::string appFolder, QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* Text1;  // output name
    ProgressBox* Picture1;
    QPushButton* Command2;  // "コンパイル"
    QPushButton* Command5;  // "超コンパイル"
    QLabel* Label1;
    FileListBox* List1;
    QPushButton* Command1;  // "Clear"
    QPushButton* Command3;  // "ディスコンパイル"
    QLineEdit* Text2;       // name of the stored file to copy out
    QPushButton* Command4;  // "ヘッダ生成テスト"

    // CompileView
    void ShowMessage(const std::string& text) override;
    void ShowProgress(int k, int n) override;

    void CompileClicked();
    void SuperCompileClicked();
    void UnbindClicked();
    void HeaderTestClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetBuildButtonsEnabled(bool enabled);

    BinderSession& session_;
    Form2& log_;
    std::string appFolder_;
};

}  // namespace kobri::binder
