#pragma once
// The mask maker's window: the canvas in its viewport with two scroll bars,
// the build button and the help button. All state lives in StencilState;
// the window shows it and turns user actions into changes of it.
#include <QWidget>

#include "sheetmaker/sheet_builder.h"
#include "sheetmaker/stencil_state.h"

class QFrame;
class QPushButton;
class QScrollBar;

namespace kobri {
class PictureDecoder;
}

namespace kobri::stencil {

class CanvasView;

class Form1 : public QWidget, private BuildView {
  public:
    // decoder reads dropped files; it must outlive the window.
    explicit Form1(PictureDecoder& decoder);

    const StencilState& state() const { return state_; }

    QFrame* Picture1;      // the viewport
    CanvasView* Picture2;  // the canvas
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QPushButton* Command1;  // 作成: build, or abort a build
    QPushButton* Command2;  // 説明: help

    static constexpr int kClientWidth = 348;
    static constexpr int kClientHeight = 349;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnCanvasPress(Qt::MouseButton button, int x, int y);
    void OnDrop(const QString& file);
    void LoadClipboardPicture();
    void SetCanvasPicture(Picture picture);
    void SetUpScrollBars();
    void PlaceCanvas();
    void OnCommand1();
    void ShowHelp();
    bool AskYesNo(const QString& text);

    // BuildView
    void SetCaption(const std::string& text) override;
    void SetBuildButtonCaption(const std::string& text) override;
    void YieldOnce() override;
    void ShowMessage(const std::string& text) override;

    PictureDecoder& decoder_;
    StencilState state_;
    QWidget* viewportInside_;  // Picture1's client area, which clips the canvas
};

}  // namespace kobri::stencil
