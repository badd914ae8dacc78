#include "tools/routes/route_host.h"

#include "player/engine/commands.h"
#include "player/engine/line_syntax.h"

namespace kobri::routes {

std::optional<ChoiceKind> ChoiceKindOfLine(const std::u16string& line) {
    if (ClassifyLine(line) != LineKind::Command) return std::nullopt;
    const CommandEntry* entry = FindCommand(line);
    if (!entry) return std::nullopt;
    if (entry->handler == CmdSelect) return ChoiceKind::List;
    if (entry->handler == CmdSelectEX) return ChoiceKind::Menu;
    if (entry->handler == CmdSetStrings || entry->handler == CmdSetStringsWithDefault)
        return ChoiceKind::TextEntry;
    return std::nullopt;
}

namespace {

constexpr int kEnter = 13;
constexpr int kDown = 40;
// A click in the middle of the game screen, away from the top strip that
// shows the exit bar.
constexpr double kClickX = 320, kClickY = 240;

ScriptedEvent KeyEvent(int virtualKey) {
    ScriptedEvent e;
    e.kind = ScriptedEvent::Kind::Key;
    e.virtualKey = virtualKey;
    return e;
}

}  // namespace

bool RouteHost::TakesAnswer(ChoiceKind kind) const {
    return answer && answer->kind == kind && lineChoice == kind;
}

void RouteHost::WaitUntil(WaitReason reason, const std::function<bool()>& condition) {
    // Input is queued only for a wait that needs it; a queued event left
    // over would be taken by a later wait it was not meant for.
    if (condition()) return;
    if (pendingEvents() == 0) {
        switch (reason) {
            case WaitReason::PageWait:
            case WaitReason::KeyWait:
            case WaitReason::Pause:
                Queue(KeyEvent(kEnter));
                break;
            case WaitReason::MouseWait: {
                ScriptedEvent click;
                click.kind = ScriptedEvent::Kind::Click;
                click.x = kClickX;
                click.y = kClickY;
                Queue(click);
                break;
            }
            case WaitReason::Menu:
                if (TakesAnswer(ChoiceKind::Menu)) {
                    // The arrow keys move the highlight from no entry down
                    // to the one wanted; Enter picks it.
                    for (int i = 0; i <= answer->index; ++i) Queue(KeyEvent(kDown));
                    Queue(KeyEvent(kEnter));
                    answer.reset();
                } else if (lineChoice == ChoiceKind::Menu) {
                    choiceStop = ChoiceKind::Menu;
                }
                break;
            default:
                break;
        }
    }
    // With nothing queued the test host stops the run as waiting.
    TestHost::WaitUntil(reason, condition);
}

MessageAnswer RouteHost::ShowMessage(const MessageRequest& request) {
    lastMessage = request.text;
    switch (request.buttons) {
        case MessageButtons::AbortRetryIgnore:
            // The route ends at its first error; Abort ends the program
            // through the player's own path.
            errorText = request.text;
            return MessageAnswer::Abort;
        case MessageButtons::YesNo:
            return MessageAnswer::Yes;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

std::optional<int> RouteHost::ShowListDialog(const ListDialogRequest& request) {
    if (TakesAnswer(ChoiceKind::List)) {
        const int index = answer->index;
        answer.reset();
        if (index >= 0 && index < static_cast<int>(request.entries.size())) return index;
    }
    if (lineChoice == ChoiceKind::List) choiceStop = ChoiceKind::List;
    // Records the entries and, with no input queued, stops as waiting.
    return TestHost::ShowListDialog(request);
}

std::optional<std::u16string> RouteHost::ShowTextEntry(const TextEntryRequest& request) {
    if (TakesAnswer(ChoiceKind::TextEntry)) {
        // An empty text too: the explorer's stand-in for a reader who
        // confirms nothing, when the dialog offers no default.
        std::u16string text = answer->text;
        answer.reset();
        return text;
    }
    if (lineChoice == ChoiceKind::TextEntry) choiceStop = ChoiceKind::TextEntry;
    return TestHost::ShowTextEntry(request);
}

}  // namespace kobri::routes
