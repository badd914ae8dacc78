#include "player/engine/script_store.h"

#include <algorithm>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/line_reader.h"
#include "platform/script_error.h"
#include "player/engine/dispatcher.h"
#include "player/engine/player.h"
#include "player/graphics/image_commands.h"
#include "player/graphics/window_size.h"
#include "player/input/choice_commands.h"
#include "player/resources/game_files.h"
#include "player/text/text_commands.h"

namespace kobri {

std::vector<std::u16string> SplitScriptLines(std::string_view bytes) {
    const std::u16string text = DecodeText(bytes);
    std::vector<std::u16string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.emplace_back(text, start, i - start);
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
    return lines;
}

void LoadScript(Player& player, const std::u16string& name, double target) {
    // In bound mode the fetch comes first; the table is emptied before the
    // file is opened, so a failed open leaves an empty table behind.
    const std::string path = GameFilePath(player, name);
    auto& table = player.script.ScriptLines;
    for (int i = 0; i <= kLastExecutableLine; ++i) table[i].clear();
    player.script.currentScript = name;
    // A script holds at most 5000 lines: with the 5001st read it is known to
    // be too long, and the rest of the file is never read.
    std::string bytes;
    switch (ReadLeadingLines(path, kLastExecutableLine + 1, bytes)) {
        case LineReadStatus::Ok:
            break;
        case LineReadStatus::CannotOpen:
            throw ScriptError::FileNotFound(path);
        case LineReadStatus::ReadError:
            throw ScriptError(ErrorKind::Io, "ファイルを読み込めません。 (" + path + ")");
        case LineReadStatus::TooLong:
            throw ScriptError(ErrorKind::Io,
                              "ファイルを読み込めません。 (" + path +
                                  ": its lines run past " +
                                  std::to_string(kMaxLeadingLinesBytes) +
                                  " bytes, more than any script holds)");
    }

    // The table has room for 5003 entries; a longer script fills what fits
    // and then fails, as the sentinels or lines run past its end.
    const std::vector<std::u16string> lines = SplitScriptLines(bytes);
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= table.size()) throw ScriptError::IndexOutOfRange();
        table[i] = lines[i];
    }
    if (n + 1 >= table.size()) throw ScriptError::IndexOutOfRange();
    table[n + 1] = u"テキストの終端です";
    if (n + 2 >= table.size()) throw ScriptError::IndexOutOfRange();
    table[n + 2] = u"<END>";

    JumpTo(player, target);
    ClearBuffers(player);
}

void JumpTo(Player& player, double target) {
    const std::optional<int16_t> destination =
        JumpDestination(player.script.ScriptLines, target);
    if (destination)
        player.script.CurrentLine = *destination;
    else
        player.script.missedLabel = target;
}

std::optional<int16_t> JumpDestination(std::span<const std::u16string> lines, double target) {
    if (target <= kLastExecutableLine) return ToInt16(target);
    const int found = LastMarkedLine(lines, u"//", LabelKey(target));
    if (found < 0) return std::nullopt;
    return static_cast<int16_t>(found);
}

std::u16string LabelKey(double target) {
    const std::u16string number = NumberText(target);
    return number.size() >= 4 ? number.substr(number.size() - 4) : number;
}

std::u16string LoopKey(double id) {
    const std::u16string key = u"00" + PlainNumberText(id) + u":>";
    return key.substr(key.size() - 4);
}

bool IsMarkedLine(std::u16string_view line, std::u16string_view mark, std::u16string_view key) {
    // The end is compared before the mark is searched: most lines fail
    // there, and label scans run over the whole table.
    return line.size() >= key.size() && line.size() >= 4 &&
           line.compare(line.size() - key.size(), key.size(), key) == 0 &&
           line.find(mark) != std::u16string_view::npos;
}

int LastMarkedLine(std::span<const std::u16string> lines, std::u16string_view mark,
                   std::u16string_view key) {
    // The scan does not stop at a match: the last matching line wins.
    int found = -1;
    const int last = std::min<int>(kLastExecutableLine, static_cast<int>(lines.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (IsMarkedLine(lines[i], mark, key)) found = i;
    return found;
}

int LastMarkedLine(const Player& player, std::u16string_view mark, std::u16string_view key) {
    return LastMarkedLine(player.script.ScriptLines, mark, key);
}

void SetRunDefaults(Player& player) {
    SetTextArea(player, 0, 0, 480, 640);
    ChangeWindowSize(player, 640, 480);
    player.text.LocateX = -1;
    player.text.LocateY = -1;
    PosInit(player);
    player.script.CurrentLine = -1;
    SetSelectPos(player, 20, 20, 3);
}

void RunFromCurrentLine(Player& player) {
    static const std::u16string kNoLine;
    for (int i = player.script.CurrentLine + 1; i <= kLastExecutableLine; ++i) {
        const WaitReason hold =
            player.choice.ChoiceActive != 0 ? WaitReason::Menu : WaitReason::Pause;
        player.host().WaitUntil(hold, [&] {
            return player.choice.ChoiceActive == 0 && player.input.PauseByEscape != 1 &&
                   player.input.PauseByCtrl != 1;
        });
        // A jump below -1 leads to negative indices: they hold no line.
        const std::u16string& line = i >= 0 ? player.script.ScriptLines[i] : kNoLine;
        player.host().OnLineExecuted(i, line);
        DispatchLine(player, line);
        if (i == player.script.CurrentLine + 1)
            player.script.CurrentLine = static_cast<int16_t>(i);
        else
            i = player.script.CurrentLine;
        player.host().YieldOnce();
    }
    player.startup.idle = true;
}

void RunScript(Player& player) {
    SetRunDefaults(player);
    RunFromCurrentLine(player);
}

}  // namespace kobri
