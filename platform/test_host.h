#pragma once
// A host with a virtual clock and scripted input, for tests and for
// kobri-playtest. Sleeping advances the clock at once; input events are
// handed to the player when it waits, through the same input translation
// as the real window; dialogs take their answers from the input; sounds
// and media commands are recorded and carried out on a silent audio back
// end that keeps the virtual clock; nothing is shown or heard.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/media_commands.h"
#include "platform/audio/virtual_audio.h"
#include "platform/captions.h"
#include "platform/host.h"
#include "platform/scripted_events.h"
#include "platform/window_input.h"

namespace kobri {

// Thrown by the host when the player ended through EndProcess.
struct ProgramEnded : RunInterrupted {
    explicit ProgramEnded(EndReason r) : reason(r) {}
    EndReason reason;
};

// Thrown by the host when the run cannot go on: inputs ran out while the
// player waits, the virtual time or line budget ran out, or an input did not
// fit what the player waited for.
struct RunStopped : RunInterrupted {
    enum class Why { Waiting, Timeout, InputMismatch };
    RunStopped(Why w, std::string m, std::optional<WaitReason> at = std::nullopt)
        : why(w), message(std::move(m)), wait(at) {}
    Why why;
    std::string message;
    // For Waiting: what the player was waiting for.
    std::optional<WaitReason> wait;
};

// How a run ended, as kobri-playtest's state file and the tests name it.
const char* EndName(EndReason reason);
const char* StopName(RunStopped::Why why);

struct MessageRecord {
    std::u16string title;
    std::u16string text;
    std::string answer;  // "" when none was given
};

// A list or text-entry dialog as it was asked for; the backdrop is copied,
// since the engine's pixels are gone once the dialog has closed.
struct DialogRecord {
    std::vector<std::u16string> entries;  // list dialog
    std::u16string title, prompt, defaultText;  // text-entry dialog
    int backdropWidth = 0, backdropHeight = 0;
    std::vector<uint32_t> backdrop;  // 0xFFRRGGBB, row by row
};

struct SoundRecord {
    std::string path;
    unsigned flags = 0;
};

// One region of Fore handed to the screen: shown at once (Present) or at
// the next yield (RequestRepaint).
struct PresentRecord {
    PixelRegion region;
    bool now = true;
};

class TestHost : public Host {
  public:
    TestHost(FontEngine& fonts, PictureDecoder& pictures);

    void Queue(const ScriptedEvent& event);
    void Queue(const std::vector<ScriptedEvent>& events);
    // Convenience for tests.
    void QueueKey(int virtualKey);
    void QueueClick(double x, double y);
    void QueueAnswer(MessageAnswer answer);

    int64_t timeoutMs = -1;  // -1: no limit
    int64_t maxLines = -1;   // -1: no limit
    // Asked at every executed line, yield and step of the clock; once it
    // answers true the run stops as a timeout. kobri-playtest watches real
    // time with it, which this host never reads itself.
    std::function<bool()> outOfRealTime;
    std::function<void(int, const std::u16string&)> onLine;
    std::function<void(const std::string& name, PixelView screen)> onSnap;
    // Called at every present, after it has been counted.
    std::function<void(PixelView fore)> onPresent;
    // The pixels the screen should show (Fore's). When set, the host
    // compares what it shows with them whenever the player waits for the
    // reader or a dialog, and keeps the first difference (shownMismatch).
    std::function<PixelView()> expectedScreen;
    // The frame of a window on a classic desktop theme.
    WindowMetrics metrics{19, 1};
    // Whether the display can switch to full screen.
    bool fullScreenAvailable = true;

    // EventLoop
    uint32_t TickCount() override { return static_cast<uint32_t>(now_); }
    void Sleep(int milliseconds) override;
    void YieldOnce() override;
    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override;
    void SetTimer(int timerId, int intervalMs) override;
    void KillTimer(int timerId) override { timers_.erase(timerId); }
    // Every condition is looked at again after each event: nothing to wake.
    void WakeUp() override {}
    void SetInputSink(InputSink* sink) override { input_.SetSink(sink); }
    // Screen
    void Present(PixelView fore, const PixelRegion& changed) override;
    // Shown at once as well: the test host has no display refresh to wait
    // for, and nothing runs between now and the next yield that could tell.
    void RequestRepaint(PixelView fore, const PixelRegion& changed) override;
    void ResizeClientArea(int width, int height) override {
        clientWidth_ = width;
        clientHeight_ = height;
    }
    bool SetFullScreen(bool on) override;
    WindowMetrics Metrics() override { return metrics; }
    void SetCaption(const std::u16string& caption) override { caption_ = caption; }
    void SetExitBarVisible(bool visible) override { exitBarVisible_ = visible; }
    // Dialogs
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<int> ShowListDialog(const ListDialogRequest& request) override;
    std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) override;
    // Audio: recorded, and answered as a real device would, in virtual
    // time: music "plays" for its length, and an effect that is waited for
    // moves the clock on by its length.
    std::string SendMediaCommand(std::string_view command) override;
    void PlaySound(std::string_view path, unsigned flags) override;
    // FontsAndPictures
    FontEngine& Fonts() override { return fonts_; }
    PictureDecoder& Pictures() override { return pictures_; }
    // Lifecycle
    void OnLineExecuted(int index, const std::u16string& line) override;
    [[noreturn]] void EndProcess(EndReason reason) override;

    // What happened.
    int64_t now() const { return now_; }
    void AdvanceClock(int64_t ms);
    const std::u16string& caption() const { return caption_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    bool exitBarVisible() const { return exitBarVisible_; }
    bool fullScreen() const { return fullScreen_; }
    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<std::string>& mediaCommands() const { return mediaCommands_; }
    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    // The music devices open now, where each stands; and the same taken
    // over from another host (a game carried here from another run).
    std::vector<MediaDevice> mediaDevices() { return media_.Devices(); }
    void AdoptMediaDevices(const std::vector<MediaDevice>& devices) { media_.Adopt(devices); }
    // The effect still sounding now ("" when none).
    std::string soundingEffect() const { return audio_.SoundingEffect(); }
    const std::vector<DialogRecord>& dialogs() const { return dialogs_; }
    int presentCount() const { return presentCount_; }
    // Every region handed to the screen, in order.
    const std::vector<PresentRecord>& presents() const { return presents_; }
    void ClearPresents() { presents_.clear(); }
    // What the screen shows: the pixels of every region handed over so far,
    // copied from the views they came with (empty before the first).
    PixelView shown() const {
        return {shownWidth_, shownHeight_, shownWidth_, shownPixels_.data()};
    }
    // The first difference found between the screen and expectedScreen, ""
    // while there was none.
    const std::string& shownMismatch() const { return shownMismatch_; }
    int yieldCount() const { return yieldCount_; }
    int64_t linesExecuted() const { return linesExecuted_; }
    size_t pendingEvents() const {
        return untimed_.size() + timed_.size() + (secondPress_ ? 1 : 0);
    }
    // The pixels last presented (Fore's; valid until Fore changes size).
    PixelView lastPresented() const { return lastPresented_; }

  private:
    struct Timer {
        int intervalMs = 0;
        int64_t due = 0;
    };
    // Delivers the second press of a double click begun earlier, then timed
    // events and timers that are due, earliest first.
    void DeliverDue();
    // The second press of a double click, if one is pending; true when it
    // was delivered.
    bool DeliverSecondPress();
    void CheckRealTime();
    void FireDueTimers();
    // The earliest time a timed event or a timer is due; -1 when no timed
    // event is left (timers alone never keep a wait alive).
    int64_t NextDueWithInput() const;
    void Deliver(const ScriptedEvent& event);
    // Copies the region of the view onto the screen; all of it when the
    // size changed, as a window relaid out for a new size repaints whole.
    void Show(PixelView fore, const PixelRegion& changed);
    // Compares the screen with expectedScreen (when set) before a wait.
    void CheckShown(const char* where);
    // Runs an input handler; a stop it met is raised once it has returned.
    template <typename Call>
    void CallHandler(Call call);
    // Takes the scripted events that may come before a dialog's answer
    // (waits, snapshots, due timed events); returns the answer event, or
    // stops the run as waiting at the dialog.
    ScriptedEvent TakeDialogInput(WaitReason reason, const char* what);
    [[noreturn]] void Mismatch(const ScriptedEvent& event, const std::string& what);
    template <typename Stop>
    [[noreturn]] void Raise(Stop stop);

    FontEngine& fonts_;
    PictureDecoder& pictures_;
    WindowInput input_;
    std::deque<ScriptedEvent> untimed_;
    std::deque<ScriptedEvent> timed_;
    // A "dblclick" whose first press has been delivered: its second press
    // comes at the next turn of the event loop, as a window's does.
    std::optional<ScriptedEvent> secondPress_;
    std::map<int, Timer> timers_;
    int64_t now_ = 0;
    std::u16string caption_ = kGameWindowCaptionAtLoad;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool exitBarVisible_ = false;
    bool fullScreen_ = false;
    std::vector<MessageRecord> messages_;
    std::vector<std::string> mediaCommands_;
    std::vector<SoundRecord> sounds_;
    VirtualAudioBackend audio_{{[this] { return now_; }, [this](int64_t ms) { AdvanceClock(ms); }}};
    MediaCommandInterpreter media_{audio_};
    std::vector<DialogRecord> dialogs_;
    int presentCount_ = 0;
    int yieldCount_ = 0;
    int64_t linesExecuted_ = 0;
    PixelView lastPresented_;
    std::vector<PresentRecord> presents_;
    // What a window would show now, built from the regions handed over.
    // Snapshots are taken of it.
    std::vector<uint32_t> shownPixels_;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::string shownMismatch_;
    // Input handlers may not throw, so a stop raised inside one waits here
    // until the handler has returned.
    int handlerDepth_ = 0;
    std::exception_ptr pendingStop_;
};

}  // namespace kobri
