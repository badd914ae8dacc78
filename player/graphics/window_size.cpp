#include "player/graphics/window_size.h"

#include <algorithm>

#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/graphics/present.h"
#include "player/text/text_commands.h"

namespace kobri {

namespace {

// An 8K screen.
constexpr int64_t kMaxClientPixels = 7680 * 4320;

void ResizeSurfaces(Player& player, int width, int height) {
    GraphicsState& g = player.graphics;
    // A client area cannot be smaller than nothing, whatever the script asks.
    width = std::max(0, width);
    height = std::max(0, height);
    player.host().ResizeClientArea(width, height);
    g.clientWidth = width;
    g.clientHeight = height;
    // Resized surfaces keep their contents where old and new sizes overlap;
    // picture-sized surfaces keep their loaded picture for the next clear.
    Surface::ResizeAll(
        {&g.Fore, &g.Buffer, &g.ImageBuffer, &g.TextBuffer, &g.SavedImage, &g.DownTone,
         &g.LastDispImage[0], &g.LastDispImage[1], &g.LastDispImage[2], &g.SpliteBuffer},
        width, height);
    // Fore's pixels have moved: the window paints from the new ones.
    HandOverFore(player);
}

// The next multiple of 8 strictly above the client size: 479 gives 480, 480
// gives 488.
void SetLogicalScreen(Player& player) {
    GraphicsState& g = player.graphics;
    g.ScreenHeight = g.clientHeight + 8 - (g.clientHeight % 8);
    g.ScreenWidth = g.clientWidth + 8 - (g.clientWidth % 8);
}

}  // namespace

void SetClientSize(Player& player, int16_t width, int16_t height) {
    ResizeSurfaces(player, width, height);
    SetLogicalScreen(player);
}

void ChangeWindowSize(Player& player, int16_t width, int16_t height) {
    ResizeSurfaces(player, width, height);
    // The text area follows the window as the script gave the size; the
    // logical screen is set only after its question has been answered.
    SetTextArea(player, player.text.TextTop, player.text.TextLeft, height, width);
    SetLogicalScreen(player);
}

// The dispatcher has already rounded both numbers to 16-bit integers.
void CmdChangeWindowSize(Player& player, const CommandArgs& a) {
    const auto width = static_cast<int16_t>(a.number[0]);
    const auto height = static_cast<int16_t>(a.number[1]);
    // Ten surfaces take the client size; a size no screen has would ask for
    // gigabytes and end the player, so it is refused before anything changes.
    if (static_cast<int64_t>(std::max<int16_t>(width, 0)) * std::max<int16_t>(height, 0) >
        kMaxClientPixels)
        throw ScriptError(ErrorKind::InvalidValue, "ウィンドウが大きすぎます。");
    ChangeWindowSize(player, width, height);
}

}  // namespace kobri
