// <Select (the list dialog) and <SetStrings / <SetStringsWithDefault (the
// text-entry dialog). Both dialogs are modal windows of the host, centred
// on the game window, with the darkened part of the game screen they cover
// behind their controls; the command waits until the reader confirms.
#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/flag_state.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "player/input/choice_menu.h"
#include "player/input/darkening.h"

namespace kobri {

namespace {

// The client sizes of the two dialogs.
constexpr int kListDialogWidth = 264;
constexpr int kListDialogHeight = 113;
constexpr int kEntryDialogWidth = 409;
constexpr int kEntryDialogHeight = 97;

void AskForText(Player& player, double flagIndex, const std::u16string& title,
                const std::u16string& prompt, const std::u16string& defaultText) {
    const Surface& fore = player.graphics.Fore;
    const int w = fore.width(), h = fore.height();
    const Surface backdrop =
        DialogBackdrop(player, kEntryDialogWidth, kEntryDialogHeight,
                       w / 2 - kEntryDialogWidth / 2,
                       h / 2 - kEntryDialogHeight / 2 - FrameOffset(player));
    TextEntryRequest request;
    request.title = title;
    request.prompt = prompt;
    request.defaultText = defaultText;
    request.backdrop = backdrop.view();
    const std::optional<std::u16string> answer = player.host().ShowTextEntry(request);
    if (!answer) return;
    player.choice.EntryText = *answer;
    // Confirming ends a message skip in progress.
    player.input.SkipMode = 0;
    // A bad index shows only now, after the dialog has closed.
    std::u16string& flag = player.flags.StrFlag[FlagIndex(flagIndex)];
    flag = player.choice.EntryText;
    // The first colon only: a colon would end the value in a script line
    // that uses it, and "^" turns back into ":" when it is read.
    flag = ReplaceFirst(flag, u":", u"^");
}

}  // namespace

void CmdSelect(Player& player, const CommandArgs& a) {
    const MenuEntries entries = ReadMenuEntries(a);
    const int16_t count = ToInt16(entries.count);
    // Without entries OK could never be pressed and the reader would be
    // stuck; past six there are no texts to show.
    if (count < 1) throw ScriptError(ErrorKind::InvalidValue, "選択肢の数が無効です。");
    if (count > static_cast<int>(entries.texts.size())) throw ScriptError::IndexOutOfRange();

    ListDialogRequest request;
    request.entries.assign(entries.texts.begin(), entries.texts.begin() + count);
    const Surface& fore = player.graphics.Fore;
    const Surface backdrop =
        DialogBackdrop(player, kListDialogWidth, kListDialogHeight,
                       (fore.width() - kListDialogWidth) / 2,
                       fore.height() / 2 - kListDialogHeight / 2 - FrameOffset(player));
    request.backdrop = backdrop.view();
    const std::optional<int> picked = player.host().ShowListDialog(request);
    if (!picked) return;
    player.choice.ListChoiceResult = *picked;
    player.input.SkipMode = 0;
    const int32_t index = ToInt32(player.choice.ListChoiceResult);
    if (index < 0 || index >= static_cast<int>(entries.targets.size()))
        throw ScriptError::IndexOutOfRange();
    JumpTo(player, entries.targets[index]);
}

void CmdSetStrings(Player& player, const CommandArgs& a) {
    AskForText(player, a.number[0], a.text[1], a.text[2], std::u16string());
}

void CmdSetStringsWithDefault(Player& player, const CommandArgs& a) {
    AskForText(player, a.number[0], a.text[1], a.text[2], a.text[3]);
}

}  // namespace kobri
