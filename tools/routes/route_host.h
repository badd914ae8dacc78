#pragma once
// The test host as a reader who plays every route: it goes on at every
// wait as a reader would (a key at page and key waits, a click at mouse
// waits), answers an error dialog with Abort and keeps its message, and
// answers one choice as the explorer tells it. A choice it has no answer
// for stops the run as waiting, so that the explorer can branch there.

#include <optional>
#include <string>

#include "platform/test_host.h"
#include "tools/routes/route_map.h"

namespace kobri::routes {

// The entry to take at the next choice: an index into a list dialog's or a
// menu's entries, or the text to confirm in a text-entry dialog.
struct ChoiceAnswer {
    ChoiceKind kind = ChoiceKind::List;
    int index = 0;
    std::u16string text;
};

// The kind of choice a script line asks for, found as the dispatcher finds
// its command; none for every other line.
std::optional<ChoiceKind> ChoiceKindOfLine(const std::u16string& line);

class RouteHost : public TestHost {
  public:
    using TestHost::TestHost;

    // Taken by the next choice of its kind; at most once.
    std::optional<ChoiceAnswer> answer;
    // The kind of choice the line being executed asks for, if any; the
    // explorer sets it as each line starts.
    std::optional<ChoiceKind> lineChoice;
    // The line's choice came up without an answer: the run stopped there.
    std::optional<ChoiceKind> choiceStop;
    // The text of the error dialog that ended the run, and of the last
    // message box.
    std::optional<std::u16string> errorText;
    std::u16string lastMessage;

    void WaitUntil(WaitReason reason, const std::function<bool()>& condition) override;
    MessageAnswer ShowMessage(const MessageRequest& request) override;
    std::optional<int> ShowListDialog(const ListDialogRequest& request) override;
    std::optional<std::u16string> ShowTextEntry(const TextEntryRequest& request) override;

  private:
    bool TakesAnswer(ChoiceKind kind) const;
};

}  // namespace kobri::routes
