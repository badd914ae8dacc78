/*
 * Reads the parts of one script line that editor features need: the command and where its keyword
 * sits, argument spans between colons, each argument's role from the checker's table, label
 * numbers, loop starts, jump destinations and %references under the cursor. All offsets are UTF-16
 * indexes into the line. Numbers and destinations go through the engine's ReadNumber and
 * JumpDestination. Their ScriptErrors become nullopt, so a malformed line gives no answer instead
 * of an exception.
 */
#include "tools/lsp/script_view.h"

#include <algorithm>
#include <array>

#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/line_syntax.h"
#include "player/engine/script_store.h"

namespace kobri::lsp {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The offset of colon n (from 1) of the line, or npos.
size_t Colon(std::u16string_view line, int n) {
    // For "<A:x:y:", n = 1 gives 2 and n = 2 gives 4. Asking for more colons than the line has
    // gives npos.
    size_t at = std::u16string_view::npos;
    for (int i = 0; i < n; ++i) {
        at = line.find(u':', at == std::u16string_view::npos ? 0 : at + 1);
        if (at == std::u16string_view::npos) return at;
    }
    return at;
}

bool EndsInFourDigits(std::u16string_view line) {
    return line.size() >= 4 && std::all_of(line.end() - 4, line.end(), IsDigit);
}

}  // namespace

std::optional<CommandAt> CommandOf(std::u16string_view line) {
    if (ClassifyLine(line) != LineKind::Command) return std::nullopt;
    const CommandEntry* entry = FindCommand(line);
    if (!entry) return std::nullopt;
    // The keyword's position is taken at its first occurrence in the line.
    const size_t start = line.find(entry->keyword);
    return CommandAt{entry, start, start + entry->keyword.size()};
}

std::optional<ArgumentSpan> ArgumentSpanOf(std::u16string_view line, int k) {
    if (k < 0) return std::nullopt;
    // Argument k lies between colons k+1 and k+2. For "<A:x:y:" and k = 1, open is 4 and close is
    // 6, so the span is 5..6, "y". Without the closing colon there is no span.
    const size_t open = Colon(line, k + 1);
    if (open == std::u16string_view::npos) return std::nullopt;
    const size_t close = line.find(u':', open + 1);
    if (close == std::u16string_view::npos) return std::nullopt;
    return ArgumentSpan{k, open + 1, close};
}

// The argument index is the number of colons before the cursor, minus one. In "<A:x:y:" with
// offset 5, "<A:x:" holds 2 colons, so the index is 1 and the span is 5..6. A cursor just after a
// colon belongs to the next argument.
std::optional<ArgumentSpan> ArgumentAt(std::u16string_view line, size_t offset) {
    offset = std::min(offset, line.size());
    const std::u16string_view before = line.substr(0, offset);
    const int colons = static_cast<int>(std::count(before.begin(), before.end(), u':'));
    if (colons == 0) return std::nullopt;
    const size_t open = before.rfind(u':');
    size_t close = line.find(u':', offset);
    if (close == std::u16string_view::npos) {
        // Not closed yet: the argument runs to a ">" or the end of the line.
        close = line.find(u'>', offset);
        if (close == std::u16string_view::npos) close = line.size();
    }
    return ArgumentSpan{colons - 1, open + 1, close};
}

// The role table is searched linearly, and its first matching entry wins.
std::optional<check::ArgRole> RoleOf(const CommandEntry& entry, int k) {
    for (const check::ArgumentRole& r : check::ArgumentRoles())
        if (r.keyword == entry.keyword && r.argument == k) return r.role;
    return std::nullopt;
}

bool IsJumpRole(check::ArgRole role) {
    using R = check::ArgRole;
    return role == R::Target || role == R::MenuTarget || role == R::CloseTarget ||
           role == R::NewScriptTarget;
}

bool IsFileRole(check::ArgRole role) {
    using R = check::ArgRole;
    return role == R::Script || role == R::Picture || role == R::SpriteSheet || role == R::Music ||
           role == R::Sound;
}

std::optional<std::u16string> ArgumentText(std::u16string_view written) {
    // A "%" may start a reference; whether it does is known only when the
    // line runs, with the flags of that moment.
    if (written.find(u'%') != std::u16string_view::npos) return std::nullopt;
    // After that check, "^" in the written text is turned into ":" by ReplaceFirst.
    return ReplaceFirst(written, u"^", u":");
}

std::optional<double> ArgumentNumber(std::u16string_view written) {
    const std::optional<std::u16string> text = ArgumentText(written);
    if (!text) return std::nullopt;
    try {
        return ReadNumber(*text);
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

std::optional<Label> LabelOfLine(std::span<const std::u16string> lines, int line) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return std::nullopt;
    const std::u16string& text = lines[static_cast<size_t>(line)];
    if (text.find(u"//") == std::u16string::npos || !EndsInFourDigits(text)) return std::nullopt;
    size_t digits = text.size();
    while (digits > 0 && IsDigit(text[digits - 1])) --digits;
    std::u16string number = text.substr(digits);
    while (!number.empty() && number[0] == u'0') number.erase(0, 1);
    // Written with its whole number when that is one a jump can use (above
    // 5000, and short enough to keep its digits as a number's text).
    const bool whole = number.size() >= 4 && number.size() <= 15 &&
                       (number.size() > 4 || number > std::u16string(u"5000"));
    // After leading zeros go, the number stands as written only when it is above 5000 and has 4 to
    // 15 digits. For example, "// 12345" stays 12345 and "// 5001" stays 5001, but "// 5000"
    // becomes 15000 and "// 0042" becomes 10042, from its last four digits.
    if (!whole) number = u"1" + text.substr(text.size() - 4);
    return Label{line, number};
}

std::vector<Label> Labels(std::span<const std::u16string> lines) {
    std::vector<Label> labels;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (auto label = LabelOfLine(lines, i)) labels.push_back(std::move(*label));
    return labels;
}

// Any line containing "<BeginLoop" counts, wherever it appears in the line.
std::vector<int> LoopStarts(std::span<const std::u16string> lines) {
    std::vector<int> starts;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(u"<BeginLoop") != std::u16string::npos)
            starts.push_back(i);
    return starts;
}

std::optional<int> Destination(std::span<const std::u16string> lines, double target) {
    try {
        // A ScriptError raised by the engine's search means no destination.
        const std::optional<int16_t> index = JumpDestination(lines, target);
        if (!index) return std::nullopt;
        return *index;
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

// The nearest "%" at or before the cursor that starts a known name decides the answer. A cursor
// past that reference's end gives nothing, and earlier "%" signs are not tried then. A "%" on the
// cursor itself counts.
std::optional<Reference> ReferenceAt(std::u16string_view line, size_t offset) {
    static constexpr std::array<std::u16string_view, 9> kNames = {
        u"StrFlag", u"Flag",     u"MouseX",    u"MouseY",    u"MouseButton",
        u"TextTop", u"TextLeft", u"TextRight", u"TextBottom"};
    // Every "%" that starts a name at or before the cursor, nearest first.
    for (size_t p = line.rfind(u'%', std::min(offset, line.size())); p != std::u16string_view::npos;
         p = p == 0 ? std::u16string_view::npos : line.rfind(u'%', p - 1)) {
        for (const std::u16string_view name : kNames) {
            if (line.substr(p + 1, name.size()) != name) continue;
            const bool indexed = name == u"Flag" || name == u"StrFlag";
            size_t end;
            if (indexed) {
                // Up to the next "%" after the name, or the end of the line.
                const size_t close = line.find(u'%', p + 1 + name.size());
                // The end includes the closing "%".
                end = close == std::u16string_view::npos ? line.size() : close + 1;
            } else {
                if (line.substr(p + 1 + name.size(), 1) != u"%") continue;
                // The end is just past the closing "%": "%MouseX%" at p = 0 gives end 8.
                end = p + name.size() + 2;
            }
            if (offset > end) return std::nullopt;
            Reference ref{p, end, std::u16string(name), -1};
            if (indexed) {
                try {
                    // The index is read from the two characters after the name, so "%Flag07%"
                    // gives 7. When they cannot be read, or fall outside 0..99, the index stays
                    // -1.
                    const int index = ToInt16(ReadNumber(line.substr(p + 1 + name.size(), 2)));
                    if (index >= 0 && index <= 99) ref.index = index;
                } catch (const ScriptError&) {
                }
            }
            return ref;
        }
    }
    return std::nullopt;
}

}  // namespace kobri::lsp
