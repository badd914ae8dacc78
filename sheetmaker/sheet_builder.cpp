#include "sheetmaker/sheet_builder.h"

#include <cstring>
#include <string_view>

#include "platform/bmp_writer.h"
#include "platform/pixel_view.h"
#include "platform/safe_file.h"

namespace kobri::stencil {

std::string SheetPath(const StencilState& state) {
    return state.SourcePath + kSheetSuffix;
}

namespace {

// The work surface Picture3: the picture half (pw + 2 columns) and the
// mask half beside it, ph rows.
class WorkSurface {
  public:
    WorkSurface(int width, int height, uint32_t fill) {
        pixels_.width = width;
        pixels_.height = height;
        pixels_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    }
    // Points outside the surface are not set.
    void Set(int x, int y, ColorRef c) {
        if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return;
        pixels_.pixels[static_cast<size_t>(y) * pixels_.width + x] =
            PixelFromColorRef(static_cast<uint32_t>(c));
    }
    const Picture& picture() const { return pixels_; }

  private:
    Picture pixels_;
};

constexpr ColorRef kBlack = 0;
constexpr ColorRef kWhite = 0xFFFFFF;

// Returns an empty text on success, else the message to show.
std::string SaveSheet(const Picture& sheet, const std::string& path) {
    const char* reason = nullptr;
    int error = 0;
    if (sheet.width <= 0 || sheet.height <= 0) {
        // Before any picture is loaded the sheet has no rows, and a bitmap
        // without pixels is no picture any program can open.
        reason = "画像が読み込まれていません。";
    } else {
        const std::vector<uint8_t> bytes = EncodeBmp24(sheet.width, sheet.height, sheet.pixels);
        error = WriteFileSafely(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (error == 0) return {};
        reason = std::strerror(error);
    }
    return path + " を保存できませんでした。\r\n" + reason;
}

}  // namespace

BuildOutcome BuildSheet(StencilState& state, BuildView& view) {
    if (state.TransparentColorText.empty()) {
        view.ShowMessage(kNoColorMessage);
        return BuildOutcome::NoColor;
    }
    state.MaskBusy = true;
    view.SetBuildButtonCaption(kAbortCaption);

    // The columns and rows run one past the picture on purpose: the sheet's
    // picture half is pw + 2 columns wide, the last two read from outside
    // the picture. The extra row falls outside the work surface.
    const int pw = state.canvas.picture.width;
    const int ph = state.canvas.picture.height;
    const int W = pw + 1;
    const int H = ph + 1;
    WorkSurface work(2 * pw + 4, ph, state.canvas.background);

    const std::string tail = "/" + std::to_string(W) + "を処理中です";
    view.YieldOnce();
    // An abort during that first yield has already written its caption;
    // counting column 0 over it would hide that the build stopped.
    if (!state.MaskBusy) return BuildOutcome::Aborted;
    for (int i = 0; i <= W; ++i) {
        view.SetCaption("現在" + std::to_string(i) + tail);
        view.YieldOnce();
        if (!state.MaskBusy) return BuildOutcome::Aborted;
        // Read after the yield: a colour picked or a picture loaded
        // meanwhile applies from this column on.
        for (int j = 0; j <= H; ++j) {
            const ColorRef c = ReadCanvasPixel(state.canvas, i, j);
            if (ColorToText(c) == state.TransparentColorText) {
                work.Set(i, j, kBlack);
                work.Set(i + W + 1, j, kWhite);
            } else {
                // -1 (outside the picture) is no colour; its low 24 bits,
                // white, match how its text reads.
                work.Set(i, j, c);
                work.Set(i + W + 1, j, kBlack);
            }
        }
    }

    const std::string path = SheetPath(state);
    const std::string failure = SaveSheet(work.picture(), path);
    BuildOutcome outcome = BuildOutcome::Saved;
    if (failure.empty()) {
        view.SheetSaved(path, work.picture().width, work.picture().height);
        view.ShowMessage(state.SourcePath + "幅" + std::to_string(W) + ",高さ" + std::to_string(H) +
                         "でした。\r\nMask.bmpと言う名前で保存されました");
    } else {
        // Never report a sheet as saved that is not on the disk.
        view.ShowMessage(failure);
        outcome = BuildOutcome::SaveFailed;
    }
    state.MaskBusy = false;
    view.SetBuildButtonCaption(kStartCaption);
    return outcome;
}

}  // namespace kobri::stencil
