#pragma once
// The log window of the project build ("Makefileからバインドします。"): the log,
// the build's error dialog and its messages.
#include <QWidget>

#include "binder/build_view.h"
#include "binder/windows/binder_session.h"

class QListWidget;
class QPlainTextEdit;

namespace kobri::binder {

class Form2 : public QWidget, public BuildView {
    Q_OBJECT
  public:
    explicit Form2(BinderSession& session, QWidget* parent = nullptr);

    QPlainTextEdit* Text1;  // the log
    QListWidget* List1;     // the build's file list; kept hidden

    // BuildView
    void BeginBuild() override;
    void ClearLog() override;
    void ShowFileList(const std::vector<std::string>& list) override;
    void LogLine(const std::string& text) override;
    StepAnswer AskAboutFailure(const std::string& description,
                               const std::string& context) override;
    void ShowMessage(const std::string& text) override;
    bool YieldOnce() override;
    void Beep() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    BinderSession& session_;
    int horizontalMargin_ = 0;
    int verticalMargin_ = 0;
};

}  // namespace kobri::binder
