#pragma once
// A host with a virtual clock and scripted input, for tests and for
// kobri-playtest. Sleeping advances the clock at once; input events are
// handed to the player when it waits; nothing is shown.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"

namespace kobri {

struct ScriptedEvent {
    enum class Kind {
        Key,
        KeyDown,
        KeyUp,
        Click,
        RightClick,
        MiddleClick,
        DoubleClick,
        Move,
        Close,
        Answer,
        Choose,
        Enter,
        Wait,
        Snap
    };
    Kind kind = Kind::Key;
    int64_t at = -1;       // virtual time for "@T" events, -1 for events taken at waits
    double x = 0, y = 0;   // click, rclick, mclick, dblclick, move: window position
    int virtualKey = 0;    // key, keydown, keyup
    int milliseconds = 0;  // wait
    int listIndex = 0;     // choose
    MessageAnswer answer = MessageAnswer::Ok;  // answer
    std::string enteredText;                   // enter (UTF-8)
    std::string snapName;                      // snap
    int sourceLine = 0;                        // line of the inputs file, for messages
};

// Parses an inputs file; throws std::invalid_argument naming the line.
std::vector<ScriptedEvent> ParseScriptedEvents(const std::string& content);

// Thrown by the host when the player ended through EndProcess.
struct ProgramEnded {
    EndReason reason;
};

// Thrown by the host when the run cannot go on: inputs ran out while the
// player waits, the virtual time or line budget ran out, or an input did not
// fit what the player waited for.
struct RunStopped {
    enum class Why { Waiting, Timeout, InputMismatch };
    Why why;
    std::string message;
};

// How a run ended, as kobri-playtest's state file and the tests name it.
const char* EndName(EndReason reason);
const char* StopName(RunStopped::Why why);

struct MessageRecord {
    std::u16string title;
    std::u16string text;
    std::string answer;  // "" when none was given
};

class TestHost : public Host {
  public:
    TestHost(FontEngine& fonts, PictureDecoder& pictures);

    void SetInputSink(InputSink* sink) { sink_ = sink; }
    void Queue(const ScriptedEvent& event);
    void Queue(const std::vector<ScriptedEvent>& events);
    // Convenience for tests.
    void QueueKey(int virtualKey);
    void QueueClick(double x, double y);
    void QueueAnswer(MessageAnswer answer);

    int64_t timeoutMs = -1;  // -1: no limit
    int64_t maxLines = -1;   // -1: no limit
    std::function<void(int, const std::u16string&)> onLine;
    std::function<void(const std::string& name, PixelView screen)> onSnap;
    // Called at every present, after it has been counted.
    std::function<void(PixelView fore)> onPresent;

    // Host
    uint32_t TickCount() override { return static_cast<uint32_t>(now_); }
    void Sleep(int milliseconds) override;
    void YieldOnce() override;
    void WaitUntil(const std::function<bool()>& condition) override;
    void Present(PixelView fore) override;
    void RequestRepaint(PixelView fore) override { shown_ = fore; }
    void SetCaption(const std::u16string& caption) override { caption_ = caption; }
    void ResizeClientArea(int width, int height) override {
        clientWidth_ = width;
        clientHeight_ = height;
    }
    void SetExitBarVisible(bool visible) override { exitBarVisible_ = visible; }
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    FontEngine& Fonts() override { return fonts_; }
    PictureDecoder& Pictures() override { return pictures_; }
    void OnLineExecuted(int index, const std::u16string& line) override;
    [[noreturn]] void EndProcess(EndReason reason) override;

    // What happened.
    int64_t now() const { return now_; }
    void AdvanceClock(int64_t ms);
    const std::u16string& caption() const { return caption_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    bool exitBarVisible() const { return exitBarVisible_; }
    const std::vector<MessageRecord>& messages() const { return messages_; }
    int presentCount() const { return presentCount_; }
    int yieldCount() const { return yieldCount_; }
    int64_t linesExecuted() const { return linesExecuted_; }
    size_t pendingEvents() const { return untimed_.size() + timed_.size(); }
    // The pixels last presented (Fore's; valid until Fore changes size).
    PixelView lastPresented() const { return lastPresented_; }

  private:
    void DeliverDueTimedEvents();
    void Deliver(const ScriptedEvent& event);
    [[noreturn]] void Mismatch(const ScriptedEvent& event, const std::string& what);

    FontEngine& fonts_;
    PictureDecoder& pictures_;
    InputSink* sink_ = nullptr;
    std::deque<ScriptedEvent> untimed_;
    std::deque<ScriptedEvent> timed_;
    int64_t now_ = 0;
    std::u16string caption_;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool exitBarVisible_ = false;
    std::vector<MessageRecord> messages_;
    int presentCount_ = 0;
    int yieldCount_ = 0;
    int64_t linesExecuted_ = 0;
    PixelView lastPresented_;
    // What a window would show now: the last view presented or handed over
    // for a repaint. Snapshots are taken of it.
    PixelView shown_;
};

}  // namespace kobri
