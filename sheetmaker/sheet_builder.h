#pragma once
// Building the sprite sheet from the canvas and the picked colour: one
// column at a time, with a yield between columns so that the window stays
// responsive and the user can abort, close, scroll or even pick another
// colour or load another picture (which then apply to the columns still to
// come). The window and the batch mode run the same code.

#include <string>

#include "sheetmaker/stencil_state.h"

namespace kobri::stencil {

inline constexpr char kProgramTitle[] = "ステンシラー";
inline constexpr char kBuildCaption[] = "作成";
inline constexpr char kAbortCaption[] = "中断";
inline constexpr char kStartCaption[] = "開始";
inline constexpr char kAbortedCaption[] = "中断しました";
inline constexpr char kNoColorMessage[] = "透明色が設定されていません";
inline constexpr char kSheetSuffix[] = "mask.bmp";

// What the build needs from its surroundings. Texts are UTF-8; messages
// separate their lines with CR LF.
class BuildView {
  public:
    virtual ~BuildView() = default;
    virtual void SetCaption(const std::string& text) = 0;             // the window caption
    virtual void SetBuildButtonCaption(const std::string& text) = 0;  // Command1
    // Handles the window events that are waiting, then returns.
    virtual void YieldOnce() = 0;
    // An OK message box titled kProgramTitle.
    virtual void ShowMessage(const std::string& text) = 0;
    // The sheet file was written: its path and its size in pixels. The
    // window's message says neither exactly; the batch mode prints these.
    virtual void SheetSaved(const std::string& /*path*/, int /*width*/, int /*height*/) {}
};

enum class BuildOutcome {
    NoColor,     // nothing picked: only the message was shown
    Aborted,     // MaskBusy was cleared during a yield: nothing saved
    Saved,       // the sheet file was written and the message shown
    SaveFailed,  // the sheet could not be written: an error message was shown
};

// "作成" while idle. Sets MaskBusy for the build and clears it at the end
// unless the build was aborted (whoever aborts clears it).
BuildOutcome BuildSheet(StencilState& state, BuildView& view);

// The name the sheet is saved under.
std::string SheetPath(const StencilState& state);

}  // namespace kobri::stencil
