// The sheet builder on its own: colour texts, the column loop, what it
// saves and says, with a recording view instead of a window.
#include "sheetmaker/sheet_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/qt/qt_services.h"
#include "sheet_fixture.h"
#include "sheetmaker/color_text.h"

namespace kobri::stencil {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::MakePicture;
using testing::TempFolder;

TEST(ColorToText, BlueGreenRedOfTheLowThreeBytes) {
    struct Case {
        ColorRef color;
        const char* text;
    } cases[] = {
        {0x0000FF, "0,0,255"},  // pure red
        {-1, "255,255,255"},    // a point outside the picture
        {0, "0,0,0"},
        {0x123456, "18,52,86"},
        {0x7F00FF01, "0,255,1"},  // the top byte never counts
    };
    for (const auto& c : cases) EXPECT_EQ(ColorToText(c.color), c.text) << c.color;
}

struct Recorded {
    std::vector<std::string> captions, buttons, messages;
    int yields = 0;
};

// Records what the build shows; onYield runs inside each yield, as window
// events would.
class RecordingView : public BuildView {
  public:
    Recorded r;
    std::function<void(int yieldNumber)> onYield;
    void SetCaption(const std::string& t) override { r.captions.push_back(t); }
    void SetBuildButtonCaption(const std::string& t) override { r.buttons.push_back(t); }
    void YieldOnce() override {
        ++r.yields;
        if (onYield) onYield(r.yields);
    }
    void ShowMessage(const std::string& t) override { r.messages.push_back(t); }
};

class SheetBuilder : public ::testing::Test {
  protected:
    TempFolder dir;
    std::unique_ptr<PictureDecoder> decoder = CreateQtPictureDecoder();
    StencilState state;
    RecordingView view;

    void SetUp() override { state.canvas.background = 0xFFECE9D8; }

    Picture ReadSheet(const std::string& path) {
        const std::string bytes = testing::ReadFile(path);
        std::string error;
        auto p = decoder->Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
        EXPECT_TRUE(p) << path << ": " << error;
        return p ? *p : Picture{};
    }
};

TEST_F(SheetBuilder, WhiteBackgroundPictureWithWhitePicked) {
    state.canvas.picture = MakePicture(100, 80, testing::WhiteBackgroundPicture);
    state.SourcePath = dir / "pic.bmp";
    state.TransparentColorText = ColorToText(0xFFFFFF);

    EXPECT_EQ(BuildSheet(state, view), BuildOutcome::Saved);
    EXPECT_FALSE(state.MaskBusy);

    const Picture sheet = ReadSheet(dir / "pic.bmpmask.bmp");
    ASSERT_EQ(sheet.width, 204);
    ASSERT_EQ(sheet.height, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 204; ++x) {
            uint32_t expected;
            if (x < 100) {
                const uint32_t p = testing::WhiteBackgroundPicture(x, y);
                expected = p == 0xFFFFFF ? 0 : p;
            } else if (x < 102) {
                expected = 0;  // read from outside the picture: white, so transparent
            } else if (x < 202) {
                expected = testing::WhiteBackgroundPicture(x - 102, y) == 0xFFFFFF ? 0xFFFFFF : 0;
            } else {
                expected = 0xFFFFFF;
            }
            ASSERT_EQ(At(sheet, x, y), expected) << "first difference at " << x << "," << y;
        }
    }

    const std::string message =
        state.SourcePath + "幅101,高さ81でした。\r\nMask.bmpと言う名前で保存されました";
    EXPECT_EQ(view.r.messages, std::vector<std::string>{message});
    // One caption a column, 0 to W, each after the one before it.
    ASSERT_EQ(view.r.captions.size(), 102u);
    EXPECT_EQ(view.r.captions.front(), "現在0/101を処理中です");
    EXPECT_EQ(view.r.captions[5], "現在5/101を処理中です");
    EXPECT_EQ(view.r.captions.back(), "現在101/101を処理中です");
    EXPECT_EQ(view.r.yields, 103);  // one before the loop, one a column
    EXPECT_EQ(view.r.buttons, (std::vector<std::string>{"中断", "開始"}));
}

TEST_F(SheetBuilder, OtherColourPickedLeavesTheExtraColumnsWhiteAndOpaque) {
    // 3 x 2, magenta transparent.
    state.canvas.picture =
        MakePicture(3, 2, [](int x, int y) { return x == 1 && y == 0 ? 0x00FF00u : 0xFF00FFu; });
    state.SourcePath = dir / "m.png";
    state.TransparentColorText = ColorToText(0xFF00FF);
    ASSERT_EQ(BuildSheet(state, view), BuildOutcome::Saved);
    const Picture sheet = ReadSheet(dir / "m.pngmask.bmp");
    ASSERT_EQ(sheet.width, 10);
    const uint32_t expected[2][10] = {
        {0, 0x00FF00, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF, 0, 0},
        {0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(At(sheet, x, y), expected[y][x]) << x << "," << y;
}

TEST_F(SheetBuilder, ChangesMadeDuringTheBuildApplyToTheColumnsStillToCome) {
    // Columns of red; green picked. At the yield before column 2 the user
    // picks red, at the one before column 3 loads a green picture.
    state.canvas.picture = MakePicture(4, 1, [](int, int) { return 0xFF0000u; });
    state.SourcePath = dir / "c.bmp";
    state.TransparentColorText = ColorToText(0x00FF00);
    view.onYield = [&](int yield) {
        // Yield 1 comes before the loop, yield i + 2 before column i.
        if (yield == 4) state.TransparentColorText = ColorToText(0x0000FF);
        if (yield == 5)
            state.canvas.picture = MakePicture(4, 1, [](int, int) { return 0x00FF00u; });
    };
    ASSERT_EQ(BuildSheet(state, view), BuildOutcome::Saved);
    const Picture sheet = ReadSheet(dir / "c.bmpmask.bmp");
    ASSERT_EQ(sheet.width, 12);
    // Picture half: red, red, picked now (black), green from the new picture,
    // then the extra column from outside; mask half alike.
    const uint32_t expected[12] = {0xFF0000, 0xFF0000, 0,        0x00FF00, 0xFFFFFF, 0xFFFFFF,
                                   0,        0,        0xFFFFFF, 0,        0,        0};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(At(sheet, x, 0), expected[x]) << x;
}

TEST_F(SheetBuilder, AbortStopsAtTheNextColumnAndSavesNothing) {
    state.canvas.picture = MakePicture(10, 10, [](int, int) { return 0xFFFFFFu; });
    state.SourcePath = dir / "a.bmp";
    state.TransparentColorText = "255,255,255";
    for (int abortAt : {1, 7}) {  // the yield before the loop, and one inside it
        RecordingView v;
        v.onYield = [&](int yield) {
            if (yield == abortAt) state.MaskBusy = false;
        };
        EXPECT_EQ(BuildSheet(state, v), BuildOutcome::Aborted) << abortAt;
        EXPECT_TRUE(v.r.messages.empty());
        EXPECT_EQ(v.r.captions.size(), static_cast<size_t>(abortAt - 1));
        // The window's abort sets the button caption, not the build.
        EXPECT_EQ(v.r.buttons, std::vector<std::string>{"中断"});
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(SheetBuilder, NothingPickedOnlySaysSo) {
    state.canvas.picture = MakePicture(2, 2, [](int, int) { return 0u; });
    EXPECT_EQ(BuildSheet(state, view), BuildOutcome::NoColor);
    EXPECT_EQ(view.r.messages, std::vector<std::string>{"透明色が設定されていません"});
    EXPECT_TRUE(view.r.captions.empty());
    EXPECT_TRUE(view.r.buttons.empty());
    EXPECT_FALSE(state.MaskBusy);
}

TEST_F(SheetBuilder, ASheetThatCannotBeWrittenIsNeverReportedAsSaved) {
    struct Case {
        int width;
        std::string source;
        const char* reason;
    } cases[] = {
        {3, dir / "no-such-folder/p.bmp", "No such file"},
        {0, dir / "nothing-loaded", "画像が読み込まれていません。"},
    };
    for (const auto& c : cases) {
        RecordingView v;
        state.canvas.picture =
            c.width ? MakePicture(c.width, 2, [](int, int) { return 0u; }) : Picture{};
        state.SourcePath = c.source;
        state.TransparentColorText = "0,0,0";
        EXPECT_EQ(BuildSheet(state, v), BuildOutcome::SaveFailed) << c.source;
        ASSERT_EQ(v.r.messages.size(), 1u);
        EXPECT_EQ(v.r.messages[0].rfind(c.source + "mask.bmp を保存できませんでした。\r\n", 0), 0u)
            << v.r.messages[0];
        EXPECT_NE(v.r.messages[0].find(c.reason), std::string::npos) << v.r.messages[0];
        EXPECT_FALSE(state.MaskBusy);
        EXPECT_EQ(v.r.buttons.back(), "開始");
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace kobri::stencil
