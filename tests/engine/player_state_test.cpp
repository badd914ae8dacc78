// The player's state is a value: a snapshot taken between two lines and
// restored into the same player, on a fresh host whose clock starts again
// at zero, goes on exactly as the run it was taken from.
#include "player/engine/player_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/encoding.h"
#include "player/engine/script_store.h"
#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// Pictures, a sprite, a caption, the typewriter, page waits, a counted loop
// and the script's clock: each reaches the final screen or the flags.
constexpr const char* kScript =
    "<SetCaption:Snapshot:>\n"
    "<Image Load:bg.bmp:>\n"
    "<Image Draw:0:0:640:480:0:0:>\n"
    "<Image Update:0:>\n"
    "<Splite Load:sheet.bmp:>\n"
    "<Splite Draw:100:50:40:60:>\n"
    "<Image Update:0:>\n"
    "<SetFontColor:255:255:255:>\n"
    "<BeginLoop:1:3:01:>\n"
    "<Hold:120:>\n"
    "<GetTickCount:2:>\n"
    "<CalcFlags:+:3:%Flag02%:>\n"
    "Tick %Flag02%, total %Flag03%\n"
    "<StepText:1:>\n"
    "Typed %Flag51%\n"
    "<StepText:0:>\n"
    "<EndLoop:1:>\n"
    "<PTO>\n"
    "Last page %Flag03%\n"
    "<END>";
constexpr int kKeys = 7;  // one for each page wait

using Trace = std::vector<std::pair<int, std::u16string>>;

void WriteGame(testing::TestPlayer& t) {
    std::vector<uint32_t> background, sheet;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) background.push_back(static_cast<uint32_t>(x << 10 | y));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            sheet.push_back(x < 40 ? 0x3080F0u : (x + y) % 3 ? 0 : 0xFFFFFF);
    t.game.Write("bg.bmp", testing::Bmp24File(640, 480, background));
    t.game.Write("sheet.bmp", testing::Bmp24File(80, 60, sheet));
    for (int i = 0; i < kKeys; ++i) t.host.QueueKey(13);
}

std::vector<const Surface*> Surfaces(const GraphicsState& g) {
    return {&g.Fore,         &g.TextBuffer,       &g.ImageBuffer,      &g.SavedImage,
            &g.SpliteBuffer, &g.LastDispImage[0], &g.LastDispImage[1], &g.LastDispImage[2],
            &g.Buffer,       &g.DownTone};
}

TEST(PlayerState, ARestoredSnapshotGoesOnAsTheRunItWasTakenFrom) {
    // The run without a break.
    testing::TestPlayer whole;
    WriteGame(whole);
    Trace wholeTrace;
    whole.host.onLine = [&](int i, const std::u16string& l) { wholeTrace.emplace_back(i, l); };
    ASSERT_EQ(whole.RunScriptText(kScript), "end");

    // The same run, with a snapshot before the second <GetTickCount.
    testing::TestPlayer t;
    WriteGame(t);
    Trace trace;
    PlayerState snapshot;
    std::vector<uint32_t> foreAtSnapshot;
    size_t snapshotAt = 0, inputsLeft = 0;
    int ticksSeen = 0;
    t.host.onLine = [&](int i, const std::u16string& l) {
        trace.emplace_back(i, l);
        if (l == u"<GetTickCount:2:>" && ++ticksSeen == 2) {
            snapshot = t.player->Snapshot();
            foreAtSnapshot = snapshot.graphics.Fore.pixels();
            snapshotAt = trace.size() - 1;
            inputsLeft = t.host.pendingEvents();
        }
    };
    ASSERT_EQ(t.RunScriptText(kScript), "end");
    ASSERT_EQ(trace, wholeTrace);
    ASSERT_GT(snapshotAt, 0u);
    ASSERT_LT(inputsLeft, static_cast<size_t>(kKeys));
    // The run that went on drew on its own copies of the pixels.
    EXPECT_EQ(snapshot.graphics.Fore.pixels(), foreAtSnapshot);

    // Restored on a fresh host, with the inputs that were still to come.
    TestHost host(t.fonts, t.pictures);
    for (size_t i = 0; i < inputsLeft; ++i) host.QueueKey(13);
    Trace resumed;
    host.onLine = [&](int i, const std::u16string& l) { resumed.emplace_back(i, l); };
    Player& player = *t.player;
    player.BindHost(host);
    player.Restore(snapshot);
    // Restoring copies no pixels: every surface reads the snapshot's.
    const auto restored = Surfaces(player.graphics), taken = Surfaces(snapshot.graphics);
    for (size_t k = 0; k < restored.size(); ++k)
        EXPECT_EQ(restored[k]->view().pixels, taken[k]->view().pixels) << "surface " << k;
    EXPECT_EQ(host.caption(), u"Snapshot");

    EXPECT_EQ(RunToOutcome([&] { RunFromCurrentLine(player); }).end, "end");
    EXPECT_EQ(resumed,
              Trace(wholeTrace.begin() + static_cast<ptrdiff_t>(snapshotAt), wholeTrace.end()));
    EXPECT_EQ(player.flags.Flag, whole.player->flags.Flag);
    EXPECT_GT(player.flags.Flag[3], 0);  // the clock went on, not from zero
    EXPECT_EQ(player.graphics.Fore.pixels(), whole.player->graphics.Fore.pixels());
    EXPECT_EQ(player.graphics.TextBuffer.pixels(), whole.player->graphics.TextBuffer.pixels());
    // The music timer the game window started runs on the new host too.
    EXPECT_NE(
        std::count(host.mediaCommands().begin(), host.mediaCommands().end(), "status ID1 mode"), 0);
}

}  // namespace
}  // namespace kobri
