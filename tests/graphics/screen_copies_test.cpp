/*
 * Checks SaveScreen, RestoreScreen and ShowStoredFrame against the player's graphics state. The
 * save and restore do nothing while input.EffectBusy is nonzero and work once it is zero.
 * ShowStoredFrame copies a stored frame into Fore even during an effect.
 */
#include "player/graphics/screen_copies.h"

#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "player/engine/player.h"

namespace kobri {
namespace {

using testing::Px;
using testing::SamePixels;

class ScreenCopies : public testing::GraphicsTest {};

TEST_F(ScreenCopies, SaveAndRestoreStayAwayWhileAnEffectDraws) {
    G().Fore.Fill(Px(0x111111));
    P().input.EffectBusy = 1;
    // While busy, the save leaves LastDispImage[0] at its starting fill rather than copying Fore's
    // 0x111111.
    SaveScreen(P());
    EXPECT_EQ(G().LastDispImage[0].GetPixel(5, 5), Px(0xFFFFFF));  // its window-background fill
    P().input.EffectBusy = 0;
    SaveScreen(P());
    EXPECT_TRUE(SamePixels(G().LastDispImage[0], G().Fore));

    G().Fore.Fill(Px(0x222222));
    // Counting presents first shows that a skipped restore presents nothing and a real one
    // presents exactly once.
    const int presents = tp.host.presentCount();
    P().input.EffectBusy = 1;
    RestoreScreen(P());
    EXPECT_EQ(G().Fore.GetPixel(5, 5), Px(0x222222));
    EXPECT_EQ(tp.host.presentCount(), presents);
    P().input.EffectBusy = 0;
    RestoreScreen(P());
    EXPECT_EQ(G().Fore.GetPixel(5, 5), Px(0x111111));
    EXPECT_EQ(tp.host.presentCount(), presents + 1);
}

TEST_F(ScreenCopies, ShowStoredFrameResetsForesTextPosition) {
    G().LastDispImage[2].Fill(Px(0x333333));
    G().Fore.textX = 50;
    G().Fore.textY = 60;
    // Unlike SaveScreen, the look-back shows even while an effect runs.
    P().input.EffectBusy = 1;
    const int presents = tp.host.presentCount();
    ShowStoredFrame(P(), 2);
    // The whole frame replaces Fore, then its text cursor goes back to the origin.
    EXPECT_TRUE(SamePixels(G().Fore, G().LastDispImage[2]));
    EXPECT_EQ(G().Fore.textX, 0);
    EXPECT_EQ(G().Fore.textY, 0);
    EXPECT_EQ(tp.host.presentCount(), presents + 1);
}

}  // namespace
}  // namespace kobri
