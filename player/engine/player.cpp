#include "player/engine/player.h"

namespace kobri {

namespace {
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;
// The window-text colour of a default desktop theme: black.
constexpr uint32_t kWindowTextColorRef = 0x000000;
// The window background colour of a default desktop theme: white.
constexpr uint32_t kWindowBackgroundPixel = 0xFFFFFFFFu;
}  // namespace

Player::Player(Host& h, ResourcePaths p) : host(h), paths(std::move(p)) {
    GraphicsState& g = graphics;
    for (Surface* s :
         {&g.Fore, &g.TextBuffer, &g.ImageBuffer, &g.SavedImage, &g.SpliteBuffer,
          &g.LastDispImage[0], &g.LastDispImage[1], &g.LastDispImage[2], &g.Buffer, &g.DownTone})
        *s = Surface(kInitialWidth, kInitialHeight);
    g.LastDispImage[0] = Surface(kInitialWidth, kInitialHeight, kWindowBackgroundPixel);
    g.clientWidth = kInitialWidth;
    g.clientHeight = kInitialHeight;
    g.ScreenWidth = kInitialWidth;
    g.ScreenHeight = kInitialHeight;
    g.TextBuffer.font = FontStyle{u"ＭＳ ゴシック", 14.25, false, false};
    g.TextBuffer.textColorRef = kWindowTextColorRef;
    g.Fore.font = g.TextBuffer.font;
    script.ScriptLines.fill(std::u16string());
}

}  // namespace kobri
