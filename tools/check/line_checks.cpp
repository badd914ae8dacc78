// Checks of one script line: the command it selects, where its keyword
// stands, and each argument as the dispatcher will read and convert it.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/line_syntax.h"
#include "tools/check/checker.h"
#include "tools/check/suggest.h"

namespace kobri::check {

namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Also counts the ideographic space U+3000 as blank.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'　';
}

// Keywords as a reader spells a command: without the ">" that closes the
// keywords of commands without arguments.
const std::vector<std::u16string>& KeywordNames() {
    // Built once, in CommandTable order, so a name's position here is the index of its command in
    // CommandTable. A keyword ending in ">" is stored without it; other keywords are stored
    // unchanged.
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> out;
        for (const CommandEntry& e : CommandTable()) {
            std::u16string name(e.keyword);
            if (!name.empty() && name.back() == u'>') name.pop_back();
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

// Pairs of argument index and role, from ArgumentRoles entries whose keyword matches exactly, in
// table order. The result is empty for a command with no roles.
std::vector<std::pair<int, ArgRole>> RolesOf(const CommandEntry& entry) {
    std::vector<std::pair<int, ArgRole>> roles;
    for (const ArgumentRole& r : ArgumentRoles())
        if (r.keyword == entry.keyword) roles.emplace_back(r.argument, r.role);
    return roles;
}

// Every role not listed, ArgRole::Sound among them, yields "sound". This is called only for the
// five file roles.
const char* FileWhat(ArgRole role) {
    switch (role) {
        case ArgRole::Script:
            return "script";
        case ArgRole::Picture:
            return "picture";
        case ArgRole::SpriteSheet:
            return "sprite sheet";
        case ArgRole::Music:
            return "music";
        default:
            return "sound";
    }
}

// The menu count as the command converts it, or no value when it cannot.
std::optional<int> MenuCount(const CommandEntry& entry, double count) {
    try {
        if (entry.keyword == u"<SelectEX") return ToUInt8(count);
        return ToInt16(count);
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

// Menu entry e has its text at argument 2e-1 and its target at 2e, after the count at argument 0.
constexpr int kMenuEntries = 5;

}  // namespace

// Empty, comment and empty-text lines have nothing to check. Text lines are checked for %...%
// references and for label look-alikes. Command lines go to CheckCommand when FindCommand matches
// a keyword, else to CheckUnknownCommand.
void Checker::CheckLine(LineRef at) {
    const std::u16string& line = scripts_[at.script].lines[at.index];
    switch (ClassifyLine(line)) {
        case LineKind::Empty:
        case LineKind::Comment:
        case LineKind::EmptyText:
            return;
        case LineKind::Text:
            CheckReferences(at, line, false);
            CheckTextLabel(at, line);
            return;
        case LineKind::Command:
            if (const CommandEntry* entry = FindCommand(line))
                CheckCommand(at, line, *entry);
            else
                CheckUnknownCommand(at, line);
            return;
    }
}

void Checker::CheckUnknownCommand(LineRef at, const std::u16string& line) {
    // Only a "<" followed by an ASCII letter can start a command name, so a "<" followed by a
    // digit or space is passed over.
    size_t start = line.find(u'<');
    while (start != std::u16string::npos &&
           !(start + 1 < line.size() && IsAsciiLetter(line[start + 1])))
        start = line.find(u'<', start + 1);
    if (start == std::u16string::npos) {
        Report(at, Severity::Error, "no-command",
               "the line holds \"<\" but no command: the player skips it and shows none of it "
               "(<PutText shows a text with \"<\")");
        return;
    }
    // The name runs from "<" to the first ":" or ">" after it, or to the line's end. It is capped
    // at 40 characters, and trailing blanks are trimmed while at least "<" and one character
    // remain. Example: in "<SetFalg :1:" the ":" is at 9, and the blank at 8 is trimmed, giving
    // "<SetFalg".
    constexpr size_t kLongestName = 40;
    size_t end = line.find_first_of(u":>", start + 1);
    if (end == std::u16string::npos) end = line.size();
    end = std::min(end, start + kLongestName);
    while (end > start + 1 && IsBlank(line[end - 1])) --end;
    const std::u16string name = line.substr(start, end - start);

    std::string message = "unknown command " + Quote(name) + ": the player skips this line";
    std::optional<Suggestion> suggestion;
    // The index into CommandTable is found by position in KeywordNames. The message quotes the
    // table keyword, with any ">". The suggestion replaces only the name.
    if (const auto closest = ClosestName(name, KeywordNames())) {
        const size_t k = static_cast<size_t>(
            std::find(KeywordNames().begin(), KeywordNames().end(), *closest) -
            KeywordNames().begin());
        message += "; did you mean " + Quote(CommandTable()[k].keyword) + "?";
        // The name stops before a ">", so the fix leaves it in place.
        suggestion = Suggestion{Utf16ToUtf8(name), Utf16ToUtf8(*closest)};
    }
    Report(at, Severity::Error, "unknown-command", message, std::move(suggestion));
}

// Returns false when the command's arguments would be read from the wrong place, so the caller
// checks no further.
bool Checker::CheckKeywordPlace(LineRef at, const std::u16string& line,
                                const CommandEntry& entry) {
    // The command the line starts with, as a reader sees it: the longest
    // keyword at its first "<".
    const size_t first = line.find(u'<');
    const CommandEntry* seen = nullptr;
    // Example: if the table holds both "<A" and "<AB", a line starting "<AB" is seen as "<AB", the
    // longer match.
    for (const CommandEntry& e : CommandTable())
        if (line.compare(first, e.keyword.size(), e.keyword) == 0 &&
            (!seen || e.keyword.size() > seen->keyword.size()))
            seen = &e;
    if (seen && seen != &entry) {
        Report(at, Severity::Error, "shadowed-command",
               "the player runs " + Utf16ToUtf8(entry.keyword) + ", found further on, and not " +
                   Utf16ToUtf8(seen->keyword) + ": it looks for " + Utf16ToUtf8(entry.keyword) +
                   " first");
        return false;
    }
    // Every ":" before the keyword counts as an argument separator, so one colon there shifts each
    // argument one place. This only matters for commands that take arguments.
    const std::u16string_view before =
        std::u16string_view(line).substr(0, line.find(entry.keyword));
    const size_t colons = static_cast<size_t>(std::count(before.begin(), before.end(), u':'));
    if (!entry.kinds.empty() && colons > 0) {
        Report(at, Severity::Error, "shifted-arguments",
               "the \":\" before " + Utf16ToUtf8(entry.keyword) +
                   " counts as well: every argument is read " + std::to_string(colons) +
                   (colons == 1 ? " place" : " places") + " too early");
        return false;
    }
    // Stray text before the keyword is only a warning and still returns true, so arguments are
    // checked.
    if (!std::all_of(before.begin(), before.end(), IsBlank)) {
        Report(at, Severity::Warning, "ignored-text",
               "the text before " + Utf16ToUtf8(entry.keyword) +
                   " is not shown: a line with a command shows no text");
    }
    return true;
}

void Checker::CheckCommand(LineRef at, const std::u16string& line, const CommandEntry& entry) {
    // Arguments read from the wrong place would only repeat the same fault.
    if (!CheckKeywordPlace(at, line, entry)) return;
    // One kind character per argument. A command with none has nothing more to check.
    const int n = static_cast<int>(entry.kinds.size());
    if (n == 0) return;

    const std::vector<std::pair<int, ArgRole>> roles = RolesOf(entry);
    const bool menu =
        std::any_of(roles.begin(), roles.end(), [](auto& r) { return r.second == ArgRole::MenuCount; });
    std::vector<Argument> args;
    // Argument 0 is read first and always counts as used, since a menu's count must be known
    // before choosing `lastUsed`.
    args.push_back(ReadArgument(at, line, entry, 0, true));
    // A menu reads all five entries, but only those it shows matter; when
    // its count is not known here, those with a text.
    int lastUsed = n - 1;
    // Arguments past `lastUsed` are still read, but unused, so a missing ":" or non-number there
    // is not reported, and their roles are skipped. Example: count 3 gives lastUsed 6, the count
    // plus three text/target pairs. With an unknown count, `lastUsed` is the target of the last
    // entry whose text is closed and non-empty, or 0 if there is none.
    if (menu) {
        const std::optional<int> count =
            args[0].number ? MenuCount(entry, *args[0].number) : std::nullopt;
        if (count && *count >= 1 && *count <= kMenuEntries) {
            lastUsed = 2 * *count;
        } else {
            lastUsed = 0;
            for (int e = 1; e <= kMenuEntries; ++e) {
                const ArgumentSlice text = SliceArgument(line, 2 * e - 1);
                if (text.closed && !text.text.empty()) lastUsed = 2 * e;
            }
        }
    }
    for (int k = 1; k < n; ++k) args.push_back(ReadArgument(at, line, entry, k, k <= lastUsed));

    const size_t colons = static_cast<size_t>(std::count(line.begin(), line.end(), u':'));
    // A line with n arguments uses n+1 colons. Example: with n=2, "<Cmd:a:b:" is fine, and a
    // fourth ":" triggers the warning.
    if (colons > static_cast<size_t>(n) + 1)
        Report(at, Severity::Warning, "extra-arguments",
               Utf16ToUtf8(entry.keyword) + " reads " + std::to_string(n) +
                   (n == 1 ? " argument" : " arguments") + "; what follows its " +
                   std::to_string(n + 1) + (n + 1 == 2 ? "nd" : n + 1 == 3 ? "rd" : "th") +
                   " \":\" is ignored (a \":\" inside a text is written \"^\")");

    // Reset so that a NewScriptTarget role can only pair with a script named by a Script role
    // earlier in this same loop over this line.
    namedScript_.reset();
    for (const auto& [k, role] : roles)
        if (k <= lastUsed) CheckRole(at, entry, args, k, role);
}

Argument Checker::ReadArgument(LineRef at, const std::u16string& line, const CommandEntry& entry,
                               int k, bool used) {
    Argument a;
    const ArgumentSlice slice = SliceArgument(line, k);
    a.closed = slice.closed;
    a.written = slice.text;
    // An unclosed argument gets neither text nor number. With fewer than 2 colons, the message
    // says the player reads empty text. Otherwise it names the sliced text as argument colons-1.
    if (!slice.closed) {
        if (used) {
            const size_t colons = static_cast<size_t>(std::count(line.begin(), line.end(), u':'));
            Report(at, Severity::Error, "missing-colon",
                   ArgumentName(entry, k) + " has no closing \":\": the player reads " +
                       (colons < 2 ? std::string("empty text")
                                   : Quote(slice.text) + " (argument " +
                                         std::to_string(colons - 1) + ")") +
                       " in its place");
        }
        return a;
    }
    CheckReferences(at, a.written, true);
    // A variable's value is only known at run time, so it gets no text or number. A bad index has
    // already been reported by CheckReferences.
    switch (probe_.Look(a.written)) {
        case VariableProbe::Result::Variable:
        case VariableProbe::Result::BadIndex:  // reported above
            a.variable = true;
            return a;
        case VariableProbe::Result::Plain:
            break;
    }
    a.text = ReplaceFirst(a.written, u"^", u":");
    // Kind 'T' keeps the text only. Kind 'I' is converted to a 16-bit number. Any other kind keeps
    // the value as read.
    const char kind = entry.kinds[static_cast<size_t>(k)];
    if (kind == 'T') return a;
    try {
        const NumberRead read = ReadWholeNumber(a.text);
        if (!read.whole && used)
            Report(at, Severity::Error, "bad-number",
                   ArgumentName(entry, k) + " is " + Quote(a.text) +
                       ", not a number: the player reads " + Utf16ToUtf8(PlainNumberText(read.value)));
        a.number = kind == 'I' ? ToInt16(read.value) : read.value;
    } catch (const ScriptError&) {
        Report(at, Severity::Error, "number-overflow",
               ArgumentName(entry, k) + " " + Quote(a.text) + " is out of range" +
                   (kind == 'I' ? " (-32768 to 32767)" : "") +
                   ": the player stops with an overflow error");
    }
    return a;
}

void Checker::CheckRole(LineRef at, const CommandEntry& entry, const std::vector<Argument>& args,
                        int k, ArgRole role) {
    const Argument& a = args[static_cast<size_t>(k)];
    // An unclosed argument has already been reported by ReadArgument, if it was used.
    if (!a.closed) return;
    switch (role) {
        case ArgRole::Script:
        case ArgRole::Picture:
        case ArgRole::SpriteSheet:
        case ArgRole::Music:
        case ArgRole::Sound: {
            const char* what = FileWhat(role);
            if (a.variable) {
                Report(at, Severity::Warning, "variable-name",
                       std::string("the ") + what + " name " + Quote(a.written) +
                           " comes from a variable: it cannot be " +
                           (role == ArgRole::Script ? "followed" : "checked"));
                return;
            }
            // Exact "STOP" always passes, and so does a name ending in "STOP" when the game is a
            // folder. A case variant such as "Stop" is an error unless a game file of that name is
            // found. GameFileError counts as not found. Any name that gets past this is looked up
            // as a file.
            if (role == ArgRole::Music) {
                // "STOP" stops the music; so does a loose name ending in it.
                const std::u16string& name = a.text;
                const bool endsInStop = name.size() >= 4 && name.compare(name.size() - 4, 4, u"STOP") == 0;
                if (name == u"STOP" || (endsInStop && game_.kind() == GameSource::Kind::Folder))
                    return;
                if (EqualsIgnoringCase(Utf16ToUtf8(name), "STOP")) {
                    bool exists = false;
                    try {
                        exists = game_.Find(name).found;
                    } catch (const GameFileError&) {
                    }
                    if (!exists) {
                        Report(at, Severity::Error, "missing-file",
                               "music " + Quote(name) +
                                   " is not in the game; only \"STOP\" in capitals stops the music");
                        return;
                    }
                }
            }
            const std::optional<GameFile> file = LookUp(at, a.text, what);
            // The script AddScript returns is kept for a NewScriptTarget later on this line.
            if (file && role == ArgRole::Script) namedScript_ = AddScript(at, *file);
            return;
        }
        case ArgRole::NewScriptTarget:
            // The target lies in the named script, not in `at.script`, so it is queued in
            // `pending_` instead of being checked here.
            if (namedScript_ && a.number) pending_.push_back({at, *namedScript_, *a.number});
            return;
        case ArgRole::Target:
        case ArgRole::MenuTarget:
            if (a.number) CheckJump(at, at.script, *a.number, true);
            return;
        case ArgRole::CloseTarget:
            if (!a.number) return;
            try {
                // Kept as a 16-bit number; 0 lets closing end the game.
                const int16_t target = ToInt16(*a.number);
                if (target != 0) CheckJump(at, at.script, target, false);
            } catch (const ScriptError&) {
                Report(at, Severity::Error, "number-overflow",
                       ArgumentName(entry, k) + " " + Quote(a.text) +
                           " is out of range (-32768 to 32767): the player stops with an "
                           "overflow error");
            }
            return;
        case ArgRole::FlagIndex: {
            if (!a.number) return;
            // Values outside 0 to 99 are reported, such as 100 or -1, and so is any value that
            // fails to convert to 32 bits.
            bool inRange = false;
            try {
                const int32_t index = ToInt32(*a.number);
                inRange = index >= 0 && index <= 99;
            } catch (const ScriptError&) {
            }
            if (!inRange)
                Report(at, Severity::Error, "flag-index",
                       ArgumentName(entry, k) + " is flag index " + Quote(a.text) +
                           ", outside 0 to 99: the player stops with an error");
            return;
        }
        case ArgRole::MenuCount: {
            if (!a.number) return;
            // Example: for <SelectEX a count of 300 fails the 8-bit conversion and is reported,
            // and so is a count of 6.
            const std::optional<int> count = MenuCount(entry, *a.number);
            if (!count || *count < 1 || *count > kMenuEntries)
                Report(at, Severity::Error, "menu-count",
                       Utf16ToUtf8(entry.keyword) + " offers " + Quote(a.text) +
                           " entries: a menu has 1 to 5");
            return;
        }
        case ArgRole::LoopStartId:
            if (a.number) CheckLoopStart(at, scripts_[at.script].lines[at.index], *a.number);
            return;
        case ArgRole::LoopEndId:
            if (a.number) CheckLoopEnd(at, *a.number);
            return;
        case ArgRole::CalcOperator: {
            // An operator taken from a variable cannot be checked.
            if (a.variable) return;
            static constexpr std::array<std::u16string_view, 5> kOperators = {u"==", u"+", u"-",
                                                                               u"*", u"/"};
            if (std::find(kOperators.begin(), kOperators.end(), a.text) == kOperators.end()) {
                Report(at, Severity::Error, "calc-operator",
                       "<CalcFlags knows no operator " + Quote(a.text) +
                           ": it does nothing (the operators are ==, +, -, * and /)");
                return;
            }
            // The divisor is argument 2. A divisor that converts to 0, or fails to convert to 32
            // bits, is reported.
            const Argument& value = args[2];
            if (a.text != u"/" || !value.number) return;
            bool zero = true;
            try {
                zero = ToInt32(*value.number) == 0;
            } catch (const ScriptError&) {
            }
            if (zero)
                Report(at, Severity::Error, "division-by-zero",
                       "<CalcFlags divides by " + Quote(value.text) +
                           ", which rounds to 0 or lies beyond 32-bit numbers: the player stops "
                           "with an error");
            return;
        }
    }
}

void Checker::CheckTextLabel(LineRef at, const std::u16string& line) {
    // A text line containing "//" anywhere and ending in four digits is warned about. Example:
    // "see //1234" ends in "1234".
    if (line.size() < 4 || line.find(u"//") == std::u16string::npos) return;
    const std::u16string_view end = std::u16string_view(line).substr(line.size() - 4);
    if (!std::all_of(end.begin(), end.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return;
    Report(at, Severity::Warning, "text-label",
           "this text line holds \"//\" and ends in \"" + Utf16ToUtf8(end) +
               "\": it is shown, and it also answers every jump to a label ending in " +
               Utf16ToUtf8(end));
}

}  // namespace kobri::check
