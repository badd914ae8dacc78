#pragma once
// The real host: the game window, the event loop, the clock, timers,
// message boxes, the list and text-entry dialogs (Form3, Form4), and music
// and sound effects through SDL_mixer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QTimer;
class QWidget;

#include "platform/audio/audio_backend.h"
#include "platform/audio/media_commands.h"
#include "platform/host.h"

namespace kobri {

class Form2;

class QtHost : public Host {
  public:
    QtHost(Form2& window, FontEngine& fonts, PictureDecoder& pictures);
    ~QtHost() override;

    // EventLoop
    uint32_t TickCount() override;
    void Sleep(int milliseconds) override;
    void YieldOnce() override;
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override;
    void SetTimer(int timerId, int intervalMs) override;
    // Runs only while a media device is open (no wake-ups while a game
    // waits without music).
    void SetMediaTimer(int timerId, int intervalMs) override;
    void KillTimer(int timerId) override;
    void WakeUp() override;
    void SetInputSink(InputSink* sink) override;
    // Screen
    void Present(PixelView fore, const PixelRegion& changed) override;
    void RequestRepaint(PixelView fore, const PixelRegion& changed) override;
    void ResizeClientArea(int width, int height) override;
    bool SetFullScreen(bool on) override;
    WindowMetrics Metrics() override;
    void SetCaption(const std::u16string& caption) override;
    void SetExitBarVisible(bool visible) override;
    // Dialogs
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<int> ShowListDialog(const ListDialogRequest& request) override;
    std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) override;
    // Audio
    std::string SendMediaCommand(std::string_view command) override;
    void PlaySound(std::string_view path, unsigned flags) override;
    // FontsAndPictures
    FontEngine& Fonts() override { return fonts_; }
    PictureDecoder& Pictures() override { return pictures_; }
    // Lifecycle
    void OnLineExecuted(int index, const std::u16string& line) override;
    [[noreturn]] void EndProcess(EndReason reason) override;

    // Told of every line before it runs.
    std::function<void(int index, const std::u16string& line)> onLine;
    // Called after each round of window events in yields and waits, never
    // inside an event handler: a RunInterrupted thrown from it unwinds the
    // run to whoever started it (a reload of changed scripts does).
    std::function<void()> afterEvents;
    // The music of a game carried over from another host: every device
    // open here is closed, and these are opened where they stood.
    void AdoptMediaDevices(const std::vector<MediaDevice>& devices) {
        media_.Adopt(devices);
        RunMediaTimers(false);
    }
    std::vector<MediaDevice> mediaDevices() { return media_.Devices(); }

  private:
    using Clock = std::chrono::steady_clock;
    // Paints what RequestRepaint handed over: at once, or (Due) only when a
    // display refresh has passed since the window last painted.
    enum class Repaint { Now, Due };
    void RepaintPending(Repaint when);
    std::chrono::duration<double> RefreshInterval() const;
    void StartTimer(int timerId, int intervalMs);
    // Starts the media timers when a device is open (again, if restart),
    // stops them when none is.
    void RunMediaTimers(bool restart);

    // The time a waited sound effect plays: the event loop runs, with the
    // game's input held and its timers stopped, so that only a close is
    // taken meanwhile.
    void EffectWait(uint32_t milliseconds);

    Form2& window_;
    FontEngine& fonts_;
    PictureDecoder& pictures_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
    std::map<int, int> mediaTimers_;  // timer id: interval, while set
    bool holdingInput_ = false;       // a waited sound effect is playing
    std::set<int> missedTicks_;       // timers that came due meanwhile
    std::unique_ptr<AudioBackend> audio_;
    MediaCommandInterpreter media_;
    Clock::time_point lastPaint_{};
    // Paints what waits when the engine does not yield again (the script
    // has ended, and the window's own event loop runs).
    std::unique_ptr<QTimer> repaintTimer_;
};

// A message box outside the game (second instance, start-up failures).
MessageAnswer ShowStandaloneMessage(QWidget* parent, const MessageRequest& request);

}  // namespace kobri
