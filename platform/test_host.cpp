#include "platform/test_host.h"

#include <sstream>

#include "platform/encoding.h"

namespace kobri {

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

long long ParseInteger(const std::string& word, int line) {
    try {
        size_t used = 0;
        const long long v = std::stoll(word, &used);
        if (used == word.size()) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("inputs line " + std::to_string(line) +
                                ": not a whole number: " + word);
}

}  // namespace

std::vector<ScriptedEvent> ParseScriptedEvents(const std::string& content) {
    std::vector<ScriptedEvent> events;
    std::istringstream in(content);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptedEvent e;
        e.sourceLine = lineNo;
        if (line[0] == '@') {
            const size_t sp = line.find_first_of(" \t");
            if (sp == std::string::npos)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": '@T' needs an event");
            e.at = ParseInteger(line.substr(1, sp - 1), lineNo);
            if (e.at < 0)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": negative time");
            line = Trim(line.substr(sp));
        }
        const size_t sp = line.find_first_of(" \t");
        const std::string verb = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? std::string() : Trim(line.substr(sp));
        std::vector<std::string> words;
        {
            std::istringstream ws(rest);
            std::string w;
            while (ws >> w) words.push_back(w);
        }
        auto need = [&](size_t n) {
            if (words.size() != n)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) + ": '" + verb +
                                            "' takes " + std::to_string(n) + " value(s)");
        };
        using K = ScriptedEvent::Kind;
        if (verb == "key" || verb == "keydown" || verb == "keyup") {
            need(1);
            e.kind = verb == "key" ? K::Key : verb == "keydown" ? K::KeyDown : K::KeyUp;
            e.virtualKey = static_cast<int>(ParseInteger(words[0], lineNo));
        } else if (verb == "click" || verb == "rclick" || verb == "mclick" || verb == "dblclick" ||
                   verb == "move") {
            need(2);
            e.kind = verb == "click"      ? K::Click
                     : verb == "rclick"   ? K::RightClick
                     : verb == "mclick"   ? K::MiddleClick
                     : verb == "dblclick" ? K::DoubleClick
                                          : K::Move;
            e.x = static_cast<double>(ParseInteger(words[0], lineNo));
            e.y = static_cast<double>(ParseInteger(words[1], lineNo));
        } else if (verb == "close") {
            need(0);
            e.kind = K::Close;
        } else if (verb == "answer") {
            need(1);
            e.kind = K::Answer;
            const std::string& a = words[0];
            if (a == "Abort")
                e.answer = MessageAnswer::Abort;
            else if (a == "Retry")
                e.answer = MessageAnswer::Retry;
            else if (a == "Ignore")
                e.answer = MessageAnswer::Ignore;
            else if (a == "Yes")
                e.answer = MessageAnswer::Yes;
            else if (a == "No")
                e.answer = MessageAnswer::No;
            else if (a == "OK")
                e.answer = MessageAnswer::Ok;
            else
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": unknown answer " + a);
        } else if (verb == "choose") {
            need(1);
            e.kind = K::Choose;
            e.listIndex = static_cast<int>(ParseInteger(words[0], lineNo));
        } else if (verb == "enter") {
            e.kind = K::Enter;
            e.enteredText = rest;
        } else if (verb == "wait") {
            need(1);
            e.kind = K::Wait;
            e.milliseconds = static_cast<int>(ParseInteger(words[0], lineNo));
            if (e.milliseconds < 0)
                throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                            ": negative wait");
        } else if (verb == "snap") {
            need(1);
            e.kind = K::Snap;
            e.snapName = words[0];
        } else {
            throw std::invalid_argument("inputs line " + std::to_string(lineNo) +
                                        ": unknown event '" + verb + "'");
        }
        events.push_back(e);
    }
    return events;
}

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

void TestHost::AdvanceClock(int64_t ms) {
    now_ += ms;
    if (timeoutMs >= 0 && now_ > timeoutMs)
        throw RunStopped{RunStopped::Why::Timeout, "virtual time ran out"};
}

void TestHost::Sleep(int milliseconds) {
    if (milliseconds > 0) AdvanceClock(milliseconds);
}

void TestHost::YieldOnce() {
    ++yieldCount_;
    DeliverDueTimedEvents();
}

void TestHost::DeliverDueTimedEvents() {
    // Stable order: timed events are kept in file order and each is due once
    // the clock has reached its time.
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->at <= now_) {
            const ScriptedEvent e = *it;
            it = timed_.erase(it);
            Deliver(e);
            it = timed_.begin();
        } else {
            ++it;
        }
    }
}

void TestHost::WaitUntil(const std::function<bool()>& condition) {
    if (condition()) return;
    ++yieldCount_;
    DeliverDueTimedEvents();
    while (!condition()) {
        if (!untimed_.empty()) {
            const ScriptedEvent e = untimed_.front();
            untimed_.pop_front();
            Deliver(e);
        } else if (!timed_.empty()) {
            int64_t next = timed_.front().at;
            for (const auto& e : timed_) next = std::min(next, e.at);
            if (next > now_) AdvanceClock(next - now_);
            DeliverDueTimedEvents();
        } else {
            throw RunStopped{RunStopped::Why::Waiting, "inputs ran out while the player waits"};
        }
    }
}

void TestHost::Deliver(const ScriptedEvent& e) {
    using K = ScriptedEvent::Kind;
    switch (e.kind) {
        case K::Wait:
            AdvanceClock(e.milliseconds);
            return;
        case K::Snap:
            // Nothing is on the screen before the first present.
            if (onSnap && !lastPresented_.empty()) onSnap(e.snapName, shown_);
            return;
        case K::Answer:
            Mismatch(e, "an answer, but no message box is open");
        case K::Choose:
            Mismatch(e, "a list choice, but no list dialog is open");
        case K::Enter:
            Mismatch(e, "a text entry, but no text-entry dialog is open");
        default:
            break;
    }
    if (!sink_) return;
    switch (e.kind) {
        case K::Key:
            sink_->OnKeyDown(e.virtualKey, 0);
            sink_->OnKeyUp(e.virtualKey, 0);
            break;
        case K::KeyDown:
            sink_->OnKeyDown(e.virtualKey, 0);
            break;
        case K::KeyUp:
            sink_->OnKeyUp(e.virtualKey, 0);
            break;
        case K::Click:
            sink_->OnMouseDown(kLeft, e.x, e.y);
            break;
        case K::RightClick:
            sink_->OnMouseDown(kRight, e.x, e.y);
            break;
        case K::MiddleClick:
            sink_->OnMouseDown(kMiddle, e.x, e.y);
            break;
        case K::DoubleClick:
            sink_->OnMouseDown(kLeft, e.x, e.y);
            sink_->OnDoubleClick(e.x, e.y);
            break;
        case K::Move:
            if (e.y < 16 && e.x < 640)
                sink_->OnExitStripHover();
            else
                sink_->OnMouseMove(e.x, e.y);
            break;
        case K::Close:
            sink_->OnCloseRequest();
            break;
        default:
            break;
    }
}

void TestHost::Mismatch(const ScriptedEvent& event, const std::string& what) {
    throw RunStopped{RunStopped::Why::InputMismatch,
                     "inputs line " + std::to_string(event.sourceLine) + ": " + what};
}

void TestHost::Present(PixelView fore) {
    ++presentCount_;
    lastPresented_ = fore;
    shown_ = fore;
    if (onPresent) onPresent(fore);
}

MessageAnswer TestHost::ShowMessage(const MessageRequest& request) {
    messages_.push_back({request.title, request.text, ""});
    DeliverDueTimedEvents();
    while (!untimed_.empty() && (untimed_.front().kind == ScriptedEvent::Kind::Wait ||
                                 untimed_.front().kind == ScriptedEvent::Kind::Snap)) {
        const ScriptedEvent e = untimed_.front();
        untimed_.pop_front();
        Deliver(e);
    }
    if (untimed_.empty())
        throw RunStopped{RunStopped::Why::Waiting, "a message box waits for an answer"};
    const ScriptedEvent e = untimed_.front();
    if (e.kind != ScriptedEvent::Kind::Answer) Mismatch(e, "expected an answer to the message box");
    untimed_.pop_front();
    static const char* const kNames[] = {"OK", "Yes", "No", "Abort", "Retry", "Ignore"};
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

void TestHost::OnLineExecuted(int index, const std::u16string& line) {
    ++linesExecuted_;
    if (maxLines >= 0 && linesExecuted_ > maxLines)
        throw RunStopped{RunStopped::Why::Timeout, "the executed-line budget ran out"};
    if (onLine) onLine(index, line);
}

void TestHost::EndProcess(EndReason reason) {
    throw ProgramEnded{reason};
}

}  // namespace kobri
