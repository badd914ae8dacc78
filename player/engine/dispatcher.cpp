/*
 * Turns one script line into work. DispatchLine classifies the line, sends text to the text
 * output, and sends a command line to the table entry that FindCommand returns. RunCommand then
 * reads that entry's arguments by position before it calls the handler. Each argument passes
 * through GetArgument and, unless its kind is 'T', through ConvertArgument. Every step runs under
 * the error dialog, so a fault can be retried, skipped or can end the program.
 */
#include "player/engine/dispatcher.h"

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "player/engine/line_syntax.h"
#include "player/engine/player.h"
#include "player/engine/shutdown.h"
#include "player/engine/variables.h"
#include "player/text/text_output.h"

namespace kobri {

std::u16string GetArgument(Player& player, std::u16string_view line, int k) {
    // A missing closing colon repeats the last complete argument of the line.
    std::u16string value(SliceArgument(line, k).text);
    // When expansion throws, value still holds the sliced text, because the assignment never took
    // place.
    try {
        value = ExpandVariables(player, value);
    } catch (const ScriptError&) {
        // The argument is used as written.
    }
    // Only the first caret changes, and only after expansion, so "a^b^c" becomes "a:b^c".
    return ReplaceFirst(value, u"^", u":");
}

ErrorChoice ErrorDialog(Player& player, const ScriptError& error) {
    MessageRequest request;
    request.text = u"エラーが発生しました。\r\n" + Utf8ToUtf16(error.what());
    request.title = u"KOBRI Kernel";
    request.buttons = MessageButtons::AbortRetryIgnore;
    request.defaultAnswer = MessageAnswer::Abort;
    switch (player.host().ShowMessage(request)) {
        case MessageAnswer::Retry:
            return ErrorChoice::Retry;
        case MessageAnswer::Ignore:
            return ErrorChoice::Ignore;
        default:
            // Abort, like any answer other than Retry or Ignore, ends the program without
            // returning, so no value is needed after the switch.
            EndProgram(player, EndReason::Abort);
    }
}

namespace {

double ConvertArgument(Player& player, const std::u16string& text, char kind) {
    double value = 0;
    const bool ok = RunWithErrorDialog(player, [&] {
        value = ReadNumber(text);
        if (kind == 'I') value = ToInt16(value);
    });
    // An ignored fault leaves the argument at 0, while Retry reads the same text again.
    return ok ? value : 0;
}

void RunCommand(Player& player, const std::u16string& line, const CommandEntry& entry) {
    CommandArgs args;
    for (size_t k = 0; k < entry.kinds.size(); ++k) {
        std::u16string text = GetArgument(player, line, static_cast<int>(k));
        if (entry.kinds[k] == 'T')
            args.text[k] = std::move(text);
        else
            args.number[k] = ConvertArgument(player, text, entry.kinds[k]);
    }
    RunWithErrorDialog(player, [&] { entry.handler(player, args); });
}

}  // namespace

void DispatchLine(Player& player, const std::u16string& line) {
    switch (ClassifyLine(line)) {
        case LineKind::Empty:
        case LineKind::Comment:
            return;
        case LineKind::EmptyText:
            RunWithErrorDialog(player, [&] { OutputText(player, u""); });
            return;
        case LineKind::Text:
            RunWithErrorDialog(player, [&] { OutputPlainTextLine(player, line); });
            return;
        case LineKind::Command:
            // A line without any keyword of the table does nothing.
            if (const CommandEntry* entry = FindCommand(line)) RunCommand(player, line, *entry);
            return;
    }
}

}  // namespace kobri
