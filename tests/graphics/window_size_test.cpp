/*
 * Checks that a ChangeWindowSize command resizes the host's client area, the logical screen, the
 * text area's right and bottom edges, and the ten listed drawing surfaces. Each test runs script
 * lines through the GraphicsTest fixture, then reads back host and player state. Other tests cover
 * contents kept across a resize, the yes/no prompt when the size is too small for the text area,
 * the size at startup, and an oversized request refused while Fore and the text area keep 640.
 */
#include "player/graphics/window_size.h"

#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "platform/encoding.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Px;

class WindowSize : public testing::GraphicsTest {};

TEST_F(WindowSize, ClientSurfacesLogicalScreenAndTextArea) {
    const struct {
        const char16_t* line;
        int width, height;
        // By these cases, 640 x 480 gives a 648 x 488 logical screen, while 639 x 479 gives 640 x
        // 480.
        double screenWidth, screenHeight;
    } cases[] = {
        {u"<ChangeWindowSize:640:480:>", 640, 480, 648, 488},
        {u"<ChangeWindowSize:800:600:>", 800, 600, 808, 608},
        {u"<ChangeWindowSize:639:479:>", 639, 479, 640, 480},
        {u"<ChangeWindowSize:320.5:240.5:>", 320, 240, 328, 248},  // halves to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.line));
        Run(c.line);
        EXPECT_EQ(tp.host.clientWidth(), c.width);
        EXPECT_EQ(tp.host.clientHeight(), c.height);
        EXPECT_EQ(G().ScreenWidth, c.screenWidth);
        EXPECT_EQ(G().ScreenHeight, c.screenHeight);
        EXPECT_EQ(P().text.TextRight, c.width);
        EXPECT_EQ(P().text.TextBottom, c.height);
        // Every surface takes the client size, not the logical screen size.
        for (const Surface* s : {&G().Fore, &G().TextBuffer, &G().ImageBuffer, &G().SavedImage,
                                 &G().SpliteBuffer, &G().LastDispImage[0], &G().LastDispImage[1],
                                 &G().LastDispImage[2], &G().Buffer, &G().DownTone}) {
            EXPECT_EQ(s->width(), c.width);
            EXPECT_EQ(s->height(), c.height);
        }
    }
    // No case triggers the prompt, because each size fits the text area.
    EXPECT_TRUE(tp.host.messages().empty());
}

TEST_F(WindowSize, ResizeKeepsTheOverlappingContents) {
    G().TextBuffer.Fill(Px(0x445566));
    Run(u"<ChangeWindowSize:800:600:>");
    // (639, 479) lay inside the old 640 x 480 area and keeps its fill; column 640 is new and
    // starts black.
    EXPECT_EQ(G().TextBuffer.GetPixel(639, 479), Px(0x445566));
    EXPECT_EQ(G().TextBuffer.GetPixel(640, 0), Px(0));
}

TEST_F(WindowSize, TooSmallForTheTextAreaAsks) {
    P().text.TextTop = 60;
    // The answer must be queued before Run so that the prompt finds it.
    tp.host.QueueAnswer(MessageAnswer::Yes);
    Run(u"<ChangeWindowSize:100:50:>");
    ASSERT_EQ(tp.host.messages().size(), 1u);
    EXPECT_EQ(tp.host.messages()[0].text, u"無効な値が設定されました。続行しますか？");
    // Yes goes on: the resize and the logical screen are complete.
    EXPECT_EQ(G().Fore.width(), 100);
    EXPECT_EQ(G().ScreenWidth, 104);
    EXPECT_EQ(G().ScreenHeight, 56);

    tp.host.QueueAnswer(MessageAnswer::No);
    // No ends the program, which the caller sees as ProgramEnded.
    EXPECT_THROW(Run(u"<ChangeWindowSize:90:50:>"), ProgramEnded);
}

TEST_F(WindowSize, StartupGivesPlaySizes) {
    EXPECT_EQ(tp.RunScriptText("<END>"), "end");
    EXPECT_EQ(tp.host.clientWidth(), 640);
    EXPECT_EQ(tp.host.clientHeight(), 480);
    EXPECT_EQ(G().ScreenWidth, 648);
    EXPECT_EQ(G().ScreenHeight, 488);
}

}  // namespace
}  // namespace kobri

namespace kobri {
namespace {

// A size no screen has would need ten surfaces of gigabytes each: refused
// through the error dialog, and nothing changes.
TEST_F(WindowSize, SizesBeyondAnyScreenAreRefused) {
    // Ignore dismisses the error dialog, and the script goes on.
    tp.host.QueueAnswer(MessageAnswer::Ignore);
    Run(u"<ChangeWindowSize:32767:32767:>");
    ASSERT_EQ(tp.host.messages().size(), 1u);
    EXPECT_EQ(tp.host.messages()[0].title, u"KOBRI Kernel");
    EXPECT_EQ(G().Fore.width(), 640);
    EXPECT_EQ(P().text.TextRight, 640);
}

}  // namespace
}  // namespace kobri
