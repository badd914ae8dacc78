// The tutorial's on-screen menus keep their question in view: when a menu
// waits for the reader, the question's white letters still stand in the
// text area above the first entry (the menu darkens them by half, never
// clears them).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "docs/manual_text.h"
#include "platform/bmp_writer.h"
#include "platform/scripted_events.h"
#include "support/test_player.h"

namespace kobri::docs {
namespace {

namespace fs = std::filesystem;

// Whether pure white stands anywhere in the rows [top, bottom) and the
// columns [left, right) of the screen.
bool HasWhite(PixelView screen, int top, int bottom, int left, int right) {
    for (int y = std::max(top, 0); y < std::min(bottom, screen.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, screen.width); ++x)
            if ((screen.Row(y)[x] & 0xFFFFFFu) == 0xFFFFFFu) return true;
    return false;
}

TEST(Tutorial, MenusKeepTheirQuestionOnScreen) {
    const std::string markdown = ReadDocument(KOBRI_SOURCE_DIR "/docs/tutorial.md");
    int menus = 0;
    for (const Example& e : FindExamples("docs/tutorial.md", markdown)) {
        if (e.script.find("<SelectEX") == std::string::npos) continue;
        ++menus;
        SCOPED_TRACE(e.file + ":" + std::to_string(e.line));
        testing::TempFolder game, windows;
        for (const auto& entry : fs::directory_iterator(KOBRI_SOURCE_DIR "/examples/demo"))
            if (entry.path().filename() != "top.txt")
                fs::copy_file(entry.path(), fs::path(game.path()) / entry.path().filename());
        // A flat sky: no white in it, so white on the screen is text.
        const std::vector<uint32_t> sky(640 * 480, 0x7FB4E8);
        const std::vector<uint8_t> skyBmp = EncodeBmp24(640, 480, sky);
        game.Write("sky.bmp", std::string(skyBmp.begin(), skyBmp.end()));
        const std::vector<uint32_t> sheet(324 * 240, 0x000000);
        const std::vector<uint8_t> sheetBmp = EncodeBmp24(324, 240, sheet);
        game.Write("hero.bmpmask.bmp", std::string(sheetBmp.begin(), sheetBmp.end()));
        std::string script;
        std::istringstream in(e.script);
        for (std::string line; std::getline(in, line);) script += line + "\r\n";
        game.Write("top.txt", script);

        FixedFontEngine fonts;
        BmpPictureDecoder pictures;
        HeadlessGame headless({game.path(), std::nullopt, windows.path()}, fonts, pictures);
        headless.host.maxLines = 100000;
        // The reader's part up to the menu: the inputs before its first
        // arrow key.
        headless.host.Queue(ParseScriptedEvents(e.inputs.substr(0, e.inputs.find("key 40"))));
        const RunOutcome outcome = headless.Run();
        ASSERT_EQ(outcome.end, "waiting");
        ASSERT_EQ(outcome.wait, WaitReason::Menu);

        const Player& p = headless.player();
        // From the top of the text area down to the first entry, near the
        // left edge where the question begins (the page mark stands at the
        // right).
        const int left = static_cast<int>(p.text.TextLeft);
        EXPECT_TRUE(HasWhite(p.graphics.Fore.view(), static_cast<int>(p.text.TextTop),
                             static_cast<int>(p.choice.SelectY), left, left + 200))
            << "the menu stands on a screen without its question";
    }
    ASSERT_GT(menus, 0) << "the tutorial has no on-screen menu to look at";
}

}  // namespace
}  // namespace kobri::docs
