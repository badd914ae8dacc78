#include "player/engine/dispatcher.h"

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "player/engine/command_table.h"
#include "player/engine/player.h"
#include "player/engine/shutdown.h"
#include "player/engine/variables.h"
#include "player/text/text_output.h"

namespace kobri {

std::u16string GetArgument(Player& player, std::u16string_view line, int k) {
    std::u16string value;
    size_t colonCount = 0;
    for (char16_t c : line)
        if (c == u':') ++colonCount;

    // Argument k lies between colon k+1 and colon k+2; a missing closing
    // colon repeats the last complete argument of the line.
    const size_t wanted = static_cast<size_t>(k);
    size_t index = wanted;
    if (colonCount < wanted + 2) {
        if (colonCount < 2) return std::u16string();
        index = colonCount - 2;
    }
    size_t seen = 0, start = 0;
    for (size_t pos = 0; pos < line.size(); ++pos) {
        if (line[pos] != u':') continue;
        ++seen;
        if (seen == index + 1) start = pos + 1;
        if (seen == index + 2) {
            value.assign(line.substr(start, pos - start));
            break;
        }
    }
    try {
        value = ExpandVariables(player, value);
    } catch (const ScriptError&) {
        // The argument is used as written.
    }
    return ReplaceFirst(value, u"^", u":");
}

ErrorChoice ErrorDialog(Player& player, const ScriptError& error) {
    MessageRequest request;
    request.text = u"エラーが発生しました。\r\n" + Utf8ToUtf16(error.what());
    request.title = u"KOBRI Kernel";
    request.buttons = MessageButtons::AbortRetryIgnore;
    request.defaultAnswer = MessageAnswer::Abort;
    switch (player.host.ShowMessage(request)) {
        case MessageAnswer::Retry:
            return ErrorChoice::Retry;
        case MessageAnswer::Ignore:
            return ErrorChoice::Ignore;
        default:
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
    if (line.size() >= 2 && line[0] == u'/' && line[1] == u'/') return;
    if (line == u";") {
        RunWithErrorDialog(player, [&] { OutputText(player, u""); });
        return;
    }
    if (line.empty()) return;
    if (line.find(u'<') == std::u16string::npos) {
        RunWithErrorDialog(player, [&] { OutputPlainTextLine(player, line); });
        return;
    }
    for (const CommandEntry& entry : CommandTable()) {
        if (line.find(entry.keyword) != std::u16string::npos) {
            RunCommand(player, line, entry);
            return;
        }
    }
}

}  // namespace kobri
