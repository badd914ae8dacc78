/*
 * Runs the player against scripted input and a virtual clock. Queue splits events into timed and
 * untimed queues; WaitUntil, YieldOnce and the dialogs take events from them and hand them to
 * WindowInput through CallHandler. The clock moves only through Sleep, wait events, audio, and
 * WaitUntil's jump to the next timed input. Every stop is a RunStopped or ProgramEnded thrown by
 * Raise; inside an input handler it is also parked and thrown again after the handler returns.
 * Presents and repaints build a copy of the screen, which CheckShown compares with expectedScreen
 * before each wait.
 */
#include "platform/test_host.h"

#include <algorithm>

#include "platform/audio/play_sound.h"
#include "platform/encoding.h"

namespace kobri {

namespace {
// Button bits handed to WindowInput's MousePress and DoubleClick.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
}  // namespace

const char* EndName(EndReason reason) {
    switch (reason) {
        case EndReason::End:
            return "end";
        case EndReason::Closed:
            return "closed";
        case EndReason::Abort:
            return "abort";
        case EndReason::Failed:
            return "failed";
    }
    return "end";
}

const char* StopName(RunStopped::Why why) {
    switch (why) {
        case RunStopped::Why::Waiting:
            return "waiting";
        case RunStopped::Why::Timeout:
            return "timeout";
        case RunStopped::Why::InputMismatch:
            return "input-mismatch";
    }
    return "waiting";
}

TestHost::TestHost(FontEngine& fonts, PictureDecoder& pictures)
    : fonts_(fonts), pictures_(pictures) {}

// An event with at >= 0 is delivered once the clock reaches it; the default -1, which the Queue
// helpers below keep, makes it wait until the player waits.
void TestHost::Queue(const ScriptedEvent& event) {
    if (event.at >= 0)
        timed_.push_back(event);
    else
        untimed_.push_back(event);
}

void TestHost::Queue(const std::vector<ScriptedEvent>& events) {
    for (const auto& e : events) Queue(e);
}

void TestHost::QueueKey(int virtualKey) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Kind::Key;
    e.virtualKey = virtualKey;
    Queue(e);
}

void TestHost::QueueClick(double x, double y) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Kind::Click;
    e.x = x;
    e.y = y;
    Queue(e);
}

void TestHost::QueueAnswer(MessageAnswer answer) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Kind::Answer;
    e.answer = answer;
    Queue(e);
}

template <typename Stop>
void TestHost::Raise(Stop stop) {
    // Always throws. When a handler is running, a copy is also kept, so CallHandler raises the
    // stop after that handler returns.
    if (handlerDepth_ > 0) pendingStop_ = std::make_exception_ptr(stop);
    throw stop;
}

template <typename Call>
void TestHost::CallHandler(Call call) {
    // The depth counts nested handlers, since a handler may open a dialog that delivers more
    // input.
    ++handlerDepth_;
    call();
    --handlerDepth_;
    if (pendingStop_) {
        const std::exception_ptr stop = pendingStop_;
        // An outer handler still running drops it as well; it is raised for
        // good once the outermost one has returned.
        if (handlerDepth_ == 0) pendingStop_ = nullptr;
        std::rethrow_exception(stop);
    }
}

void TestHost::CheckRealTime() {
    if (outOfRealTime && outOfRealTime())
        Raise(RunStopped(RunStopped::Why::Timeout, "real time ran out"));
}

void TestHost::AdvanceClock(int64_t ms) {
    CheckRealTime();
    // The clock moves before the check, so now() shows the overshoot. With timeoutMs 1000,
    // reaching exactly 1000 is allowed; 1001 stops the run.
    now_ += ms;
    if (timeoutMs >= 0 && now_ > timeoutMs)
        Raise(RunStopped(RunStopped::Why::Timeout, "virtual time ran out"));
}

void TestHost::Sleep(int milliseconds) {
    // Zero or negative sleeps neither move the clock nor check real time.
    if (milliseconds > 0) AdvanceClock(milliseconds);
}

// A yield delivers only what is already due; it never moves the clock.
void TestHost::YieldOnce() {
    ++yieldCount_;
    CheckRealTime();
    DeliverDue();
}

void TestHost::SetTimer(int timerId, int intervalMs) {
    // A timer cannot be due more often than the clock's resolution.
    const int interval = std::max(1, intervalMs);
    // The minimum of 1 keeps FireDueTimers from rescheduling a timer at the same instant forever.
    // The first firing is one interval from now, and setting an existing id restarts it.
    timers_[timerId] = Timer{interval, now_ + interval};
}

bool TestHost::DeliverSecondPress() {
    if (!secondPress_) return false;
    const ScriptedEvent e = *secondPress_;
    // Cleared before the handler runs, so an event loop run from inside the handler cannot deliver
    // it a second time.
    secondPress_.reset();
    CallHandler([&] { input_.DoubleClick(kLeft, e.x, e.y); });
    return true;
}

void TestHost::DeliverDue() {
    DeliverSecondPress();
    // Stable order: timed events are kept in file order and each is due once
    // the clock has reached its time.
    for (auto it = timed_.begin(); it != timed_.end();) {
        // Due events go in file order, not time order: with now at 50, events due at 30 and 10 in
        // that order run 30 first. The scan restarts after each one because the handler may change
        // timed_ and invalidate the iterator.
        if (it->at <= now_) {
            const ScriptedEvent e = *it;
            it = timed_.erase(it);
            Deliver(e);
            it = timed_.begin();
        } else {
            ++it;
        }
    }
    FireDueTimers();
}

void TestHost::FireDueTimers() {
    for (;;) {
        // The earliest due timer first; a handler may start or kill timers,
        // so the search starts afresh after each.
        auto due = timers_.end();
        // Ties keep the first in map order, which is the lowest id.
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.due <= now_ &&
                (due == timers_.end() || it->second.due < due->second.due))
                due = it;
        if (due == timers_.end()) return;
        const int id = due->first;
        // The next due time is counted from now, not from the old due time. A timer with interval
        // 100 that was due at 100 and is found at 350 fires once and is next due at 450.
        due->second.due = now_ + due->second.intervalMs;
        CallHandler([&] { input_.Timer(id); });
    }
}

int64_t TestHost::NextDueWithInput() const {
    // With timed events at 500 and a timer due at 200, the result is 200, so the clock stops at
    // each timer before the input.
    if (timed_.empty()) return -1;
    int64_t next = timed_.front().at;
    for (const auto& e : timed_) next = std::min(next, e.at);
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
    return next;
}

void TestHost::WaitUntil(WaitReason reason, const std::function<bool()>& condition) {
    // A condition that already holds returns without a screen check, a yield count or any
    // delivery.
    if (condition()) return;
    CheckShown(WaitName(reason));
    ++yieldCount_;
    DeliverDue();
    while (!condition()) {
        // Each turn delivers one thing and then checks the condition again: the second press
        // first, then one untimed event with no time passing, and only then a clock jump.
        if (DeliverSecondPress()) {
            FireDueTimers();
            continue;
        }
        if (!untimed_.empty()) {
            const ScriptedEvent e = untimed_.front();
            untimed_.pop_front();
            Deliver(e);
            FireDueTimers();
            continue;
        }
        // Timers run while time passes towards the next timed input, but an
        // always-running timer alone never keeps a wait alive once the
        // inputs have run out.
        const int64_t next = NextDueWithInput();
        if (next < 0)
            Raise(RunStopped(RunStopped::Why::Waiting, "inputs ran out while the player waits",
                             reason));
        // next may already have been reached (a timer due now); then only delivery happens.
        if (next > now_) AdvanceClock(next - now_);
        DeliverDue();
    }
}

void TestHost::Deliver(const ScriptedEvent& e) {
    using K = ScriptedEvent::Kind;
    switch (e.kind) {
        case K::Wait:
            AdvanceClock(e.milliseconds);
            return;
        // Before the first present lastPresented_ is empty; a snap then is skipped and calls no
        // callback.
        case K::Snap:
            // Nothing is on the screen before the first present.
            if (onSnap && !lastPresented_.empty()) onSnap(e.snapName, shown());
            return;
        // These are valid only inside a dialog, which takes them through TakeDialogInput. Mismatch
        // never returns, so the cases do not fall through.
        case K::Answer:
            Mismatch(e, "an answer, but no message box is open");
        case K::Choose:
            Mismatch(e, "a list choice, but no list dialog is open");
        case K::Enter:
            Mismatch(e, "a text entry, but no text-entry dialog is open");
        default:
            break;
    }
    switch (e.kind) {
        case K::Key:
            // Press and release are two handler calls, and a stop raised in the first ends the run
            // before the release.
            CallHandler([&] { input_.KeyDown(e.virtualKey, e.shiftState); });
            CallHandler([&] { input_.KeyUp(e.virtualKey, e.shiftState); });
            break;
        case K::KeyDown:
            CallHandler([&] { input_.KeyDown(e.virtualKey, e.shiftState); });
            break;
        case K::KeyUp:
            CallHandler([&] { input_.KeyUp(e.virtualKey, e.shiftState); });
            break;
        case K::Click:
            CallHandler([&] { input_.MousePress(kLeft, e.x, e.y); });
            break;
        case K::RightClick:
            CallHandler([&] { input_.MousePress(kRight, e.x, e.y); });
            break;
        case K::MiddleClick:
            CallHandler([&] { input_.MousePress(kMiddle, e.x, e.y); });
            break;
        case K::DoubleClick:
            // The reader's whole double click: a press now, the second press
            // in a later turn of the event loop (DeliverSecondPress).
            CallHandler([&] { input_.MousePress(kLeft, e.x, e.y); });
            // A second dblclick before this one's second press replaces it.
            secondPress_ = e;
            break;
        case K::Move:
            CallHandler([&] { input_.MouseMove(e.x, e.y); });
            break;
        case K::Close:
            CallHandler([&] { input_.CloseRequest(); });
            break;
        default:
            break;
    }
}

void TestHost::Mismatch(const ScriptedEvent& event, const std::string& what) {
    Raise(RunStopped(RunStopped::Why::InputMismatch,
                     "inputs line " + std::to_string(event.sourceLine) + ": " + what));
}

void TestHost::Present(PixelView fore, const PixelRegion& changed) {
    ++presentCount_;
    // Only the view is kept, not its pixels.
    lastPresented_ = fore;
    // now=true marks a present; RequestRepaint records false.
    presents_.push_back({changed, true});
    Show(fore, changed);
    if (onPresent) onPresent(fore);
}

void TestHost::RequestRepaint(PixelView fore, const PixelRegion& changed) {
    presents_.push_back({changed, false});
    Show(fore, changed);
}

void TestHost::Show(PixelView fore, const PixelRegion& changed) {
    // Negative sizes count as 0, and the region is clipped to the view.
    const int width = std::max(0, fore.width), height = std::max(0, fore.height);
    PixelRegion copied = changed.ClippedTo({0, 0, width, height});
    // On a size change, say 640x480 to 800x600, the buffer is refilled opaque black and the whole
    // view is copied, whatever region was passed.
    if (width != shownWidth_ || height != shownHeight_) {
        shownWidth_ = width;
        shownHeight_ = height;
        shownPixels_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
        copied = PixelRegion({0, 0, width, height});
    }
    // The size is still taken from an empty view, but nothing is copied.
    if (fore.empty()) return;
    for (const PixelRect& r : copied.rects())
        for (int y = r.y; y < r.bottom(); ++y)
            std::copy_n(fore.Row(y) + r.x, r.width,
                        shownPixels_.data() + static_cast<size_t>(y) * shownWidth_ + r.x);
}

void TestHost::CheckShown(const char* where) {
    // Only the first difference is kept; later checks are skipped once one is found.
    if (!expectedScreen || !shownMismatch_.empty()) return;
    const PixelView expected = expectedScreen();
    if (std::max(0, expected.width) != shownWidth_ ||
        std::max(0, expected.height) != shownHeight_) {
        shownMismatch_ = std::string("at ") + where + " the screen is " +
                         std::to_string(shownWidth_) + "x" + std::to_string(shownHeight_) +
                         ", Fore " + std::to_string(expected.width) + "x" +
                         std::to_string(expected.height);
        return;
    }
    const PixelView screen = shown();
    // Equal sizes and an empty expected view leave nothing to compare.
    if (expected.empty()) return;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (screen.Row(y)[x] != expected.Row(y)[x]) {
                shownMismatch_ = std::string("at ") + where + " (" + std::to_string(now_) +
                                 " ms) the screen differs from Fore first at " + std::to_string(x) +
                                 "," + std::to_string(y);
                return;
            }
}

bool TestHost::SetFullScreen(bool on) {
    // Turning full screen off always succeeds.
    if (on && !fullScreenAvailable) return false;
    fullScreen_ = on;
    return true;
}

ScriptedEvent TestHost::TakeDialogInput(WaitReason reason, const char* what) {
    CheckShown(WaitName(reason));
    // A modal dialog runs the event loop too: due inputs and timers are
    // handled, and waits and snapshots may come before the answer. The
    // second press of a double click lands on the dialog, not the game.
    secondPress_.reset();
    DeliverDue();
    // Only waits and snapshots may come before the answer; any other event is handed back and
    // checked by the caller, so a key press here becomes a mismatch.
    while (!untimed_.empty() && (untimed_.front().kind == ScriptedEvent::Kind::Wait ||
                                 untimed_.front().kind == ScriptedEvent::Kind::Snap)) {
        const ScriptedEvent e = untimed_.front();
        untimed_.pop_front();
        Deliver(e);
    }
    if (untimed_.empty()) Raise(RunStopped(RunStopped::Why::Waiting, what, reason));
    ScriptedEvent e = untimed_.front();
    untimed_.pop_front();
    return e;
}

MessageAnswer TestHost::ShowMessage(const MessageRequest& request) {
    // Recorded before the answer, so the answer stays "" when the run stops at the box.
    messages_.push_back({request.title, request.text, ""});
    const ScriptedEvent e =
        TakeDialogInput(WaitReason::MessageBox, "a message box waits for an answer");
    if (e.kind != ScriptedEvent::Kind::Answer) Mismatch(e, "expected an answer to the message box");
    // Indexed by the numeric value of MessageAnswer.
    static const char* const kNames[] = {"OK", "Yes", "No", "Abort", "Retry", "Ignore"};
    // The answer has to be one of the buttons the box shows: "Retry" against a Yes/No box is a
    // mismatch.
    const bool fits = (request.buttons == MessageButtons::Ok && e.answer == MessageAnswer::Ok) ||
                      (request.buttons == MessageButtons::YesNo &&
                       (e.answer == MessageAnswer::Yes || e.answer == MessageAnswer::No)) ||
                      (request.buttons == MessageButtons::AbortRetryIgnore &&
                       (e.answer == MessageAnswer::Abort || e.answer == MessageAnswer::Retry ||
                        e.answer == MessageAnswer::Ignore));
    if (!fits)
        Mismatch(
            e, std::string("the message box has no button ") + kNames[static_cast<int>(e.answer)]);
    messages_.back().answer = kNames[static_cast<int>(e.answer)];
    return e.answer;
}

namespace {

DialogRecord RecordDialog(PixelView backdrop) {
    DialogRecord r;
    // An empty backdrop is recorded as 0x0 with no pixels.
    r.backdropWidth = backdrop.empty() ? 0 : backdrop.width;
    r.backdropHeight = backdrop.empty() ? 0 : backdrop.height;
    // Copied row by row through Row(y), which gives each row's start, so only width pixels are
    // taken from each row.
    for (int y = 0; y < r.backdropHeight; ++y)
        r.backdrop.insert(r.backdrop.end(), backdrop.Row(y), backdrop.Row(y) + backdrop.width);
    return r;
}

}  // namespace

std::optional<int> TestHost::ShowListDialog(const ListDialogRequest& request) {
    dialogs_.push_back(RecordDialog(request.backdrop));
    dialogs_.back().entries = request.entries;
    const ScriptedEvent e =
        TakeDialogInput(WaitReason::Dialog, "the list dialog waits for a choice");
    if (e.kind != ScriptedEvent::Kind::Choose) Mismatch(e, "expected a choice in the list dialog");
    // Reported in the file's counting: "choose 3" against two entries gives "no entry 3 (it has
    // 2)".
    if (e.listIndex < 0 || e.listIndex >= static_cast<int>(request.entries.size()))
        Mismatch(e, "the list dialog has no entry " + std::to_string(e.listIndex + 1) +
                        " (it has " + std::to_string(request.entries.size()) + ")");
    // Every failure throws, so nullopt is never returned here.
    return e.listIndex;
}

std::optional<std::u16string> TestHost::ShowTextEntry(const TextEntryRequest& request) {
    DialogRecord record = RecordDialog(request.backdrop);
    record.title = request.title;
    record.prompt = request.prompt;
    record.defaultText = request.defaultText;
    dialogs_.push_back(std::move(record));
    const ScriptedEvent e =
        TakeDialogInput(WaitReason::Dialog, "the text-entry dialog waits for a text");
    if (e.kind != ScriptedEvent::Kind::Enter)
        Mismatch(e, "expected a text for the text-entry dialog");
    // OK stays disabled while the box is empty.
    if (e.enteredText.empty()) Mismatch(e, "an empty text cannot be confirmed");
    // The text from the file is UTF-8; the engine gets UTF-16.
    return Utf8ToUtf16(e.enteredText);
}

std::string TestHost::SendMediaCommand(std::string_view command) {
    // Recorded before the interpreter handles it.
    mediaCommands_.emplace_back(command);
    return media_.Send(command);
}

void TestHost::PlaySound(std::string_view path, unsigned flags) {
    sounds_.push_back({std::string(path), flags});
    PlaySoundFile(audio_, path, flags);
}

void TestHost::OnLineExecuted(int index, const std::u16string& line) {
    ++linesExecuted_;
    if (maxLines >= 0 && linesExecuted_ > maxLines)
        Raise(RunStopped(RunStopped::Why::Timeout, "the executed-line budget ran out"));
    CheckRealTime();
    if (onLine) onLine(index, line);
}

void TestHost::EndProcess(EndReason reason) {
    // Ends the run by throwing ProgramEnded; like any stop, it waits for a running handler to
    // return.
    Raise(ProgramEnded(reason));
}

}  // namespace kobri
