#include "player/engine/player.h"

#include "player/graphics/present.h"
#include "player/sound/music.h"

namespace kobri {

namespace {
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;
// The window-text colour of a default desktop theme: black.
constexpr uint32_t kWindowTextColorRef = 0x000000;
// The window background colour of a default desktop theme: white.
constexpr uint32_t kWindowBackgroundPixel = 0xFFFFFFFFu;
}  // namespace

Player::Player(Host& host, ResourcePaths p) : paths(std::move(p)), host_(&host) {
    GraphicsState& g = graphics;
    // One black surface for all of them: copies share its pixels until
    // written, and most are never written in a run.
    const Surface black(kInitialWidth, kInitialHeight);
    for (Surface* s : {&g.Fore, &g.TextBuffer, &g.ImageBuffer, &g.SavedImage, &g.SpliteBuffer,
                       &g.LastDispImage[1], &g.LastDispImage[2], &g.Buffer, &g.DownTone})
        *s = black;
    g.LastDispImage[0] = Surface(kInitialWidth, kInitialHeight, kWindowBackgroundPixel);
    g.clientWidth = kInitialWidth;
    g.clientHeight = kInitialHeight;
    g.ScreenWidth = kInitialWidth;
    g.ScreenHeight = kInitialHeight;
    g.TextBuffer.font = FontStyle{u"ＭＳ ゴシック", 14.25, false, false};
    g.TextBuffer.textColorRef = kWindowTextColorRef;
    g.Fore.font = g.TextBuffer.font;
    script.ScriptLines.fill(std::u16string());
    // The script's clock starts as the host's.
    clock.ticks = clock.hostTicks = host.TickCount();
    host.SetInputSink(this);
}

void Player::BindHost(Host& host) {
    host_ = &host;
    host.SetInputSink(this);
    ShowOnHost();
}

PlayerState Player::Snapshot() {
    TickCount();
    return state();
}

void Player::Restore(const PlayerState& snapshot) {
    state() = snapshot;
    ShowOnHost();
}

uint32_t Player::TickCount() {
    // Unsigned arithmetic keeps the count right across the 32-bit wrap.
    const uint32_t now = host_->TickCount();
    clock.ticks += now - clock.hostTicks;
    clock.hostTicks = now;
    return clock.ticks;
}

void Player::ShowOnHost() {
    // The time that passed on the host since the state last looked (the run
    // that went on after a snapshot, another host's clock) is not the
    // script's.
    clock.hostTicks = host_->TickCount();
    host_->ResizeClientArea(graphics.clientWidth, graphics.clientHeight);
    if (graphics.caption) host_->SetCaption(*graphics.caption);
    host_->SetExitBarVisible(input.exitBarVisible);
    // The music timer starts its interval afresh.
    SetTimer1(*this, sound.Timer1Enabled);
    HandOverFore(*this);
}

}  // namespace kobri
