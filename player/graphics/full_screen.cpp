#include "player/graphics/full_screen.h"

#include "platform/conversions.h"
#include "player/engine/player.h"
#include "player/graphics/window_size.h"

namespace kobri {

namespace {

constexpr int16_t kFullScreenWidth = 640;
constexpr int16_t kFullScreenHeight = 480;

// Steps shared by switching off and by a switch-on that failed: the saved
// client size comes back (the host has already put the window back).
void RestoreWindowSize(Player& player) {
    const GraphicsState& g = player.graphics;
    SetClientSize(player, ToInt16(g.SavedClientWidth), ToInt16(g.SavedClientHeight));
}

}  // namespace

void SetFullScreen(Player& player, int16_t mode) {
    GraphicsState& g = player.graphics;
    if (mode == -1) {
        g.SavedClientHeight = g.Fore.height();
        g.SavedClientWidth = g.Fore.width();
        SetClientSize(player, kFullScreenWidth, kFullScreenHeight);
        if (player.host().SetFullScreen(true)) {
            g.FullScreenMode = -1;
            return;
        }
        MessageRequest request;
        request.text = u"解像度の変更に失敗しました。";
        request.title = u"KOBRI Kernel";
        player.host().ShowMessage(request);
        RestoreWindowSize(player);
    } else if (mode == 0) {
        // Leaving full screen cannot fail in a way the player could mend,
        // so the host's answer is not looked at.
        player.host().SetFullScreen(false);
        g.FullScreenMode = 0;
        RestoreWindowSize(player);
    }
}

}  // namespace kobri
