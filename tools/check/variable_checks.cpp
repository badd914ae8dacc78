// Checks of %...% references in text lines and arguments. The engine's own
// expansion (through the probe) decides what is a reference; this part
// only names the likely slips among what it leaves as written.
#include <array>
#include <set>

#include "platform/conversions.h"
#include "platform/encoding.h"
#include "platform/script_error.h"
#include "tools/check/checker.h"
#include "tools/check/suggest.h"

namespace kobri::check {

namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// References that take a two-character index, and those that stand alone.
const std::vector<std::u16string>& IndexedNames() {
    static const std::vector<std::u16string> names = {u"Flag", u"StrFlag"};
    return names;
}
const std::vector<std::u16string>& PlainNames() {
    static const std::vector<std::u16string> names = {
        u"MouseX",  u"MouseY",   u"MouseButton", u"TextTop",
        u"TextLeft", u"TextRight", u"TextBottom"};
    return names;
}

constexpr std::array<std::u16string_view, 2> kIndexedPrefixes = {u"%Flag", u"%StrFlag"};

}  // namespace

void Checker::CheckReferences(LineRef at, const std::u16string& text, bool inArgument) {
    if (text.find(u'%') == std::u16string::npos) return;
    const char* place = inArgument ? "argument" : "line";

    // A flag reference runs to the next "%" after its name, or to the end.
    for (std::u16string_view prefix : kIndexedPrefixes) {
        for (size_t p = text.find(prefix); p != std::u16string::npos; p = text.find(prefix, p + 1)) {
            if (text.find(u'%', p + prefix.size()) != std::u16string::npos) continue;
            Report(at, Severity::Error, "unclosed-variable",
                   Quote(std::u16string_view(text).substr(p, prefix.size() + 2)) +
                       " has no closing \"%\": the reference takes the rest of the " + place);
            break;
        }
    }

    if (probe_.Look(text) == VariableProbe::Result::BadIndex) {
        // Only a negative two-character index can leave the tables.
        std::u16string culprit;
        for (std::u16string_view prefix : kIndexedPrefixes)
            for (size_t p = text.find(prefix); p != std::u16string::npos && culprit.empty();
                 p = text.find(prefix, p + 1)) {
                const std::u16string_view digits =
                    std::u16string_view(text).substr(p + prefix.size(), 2);
                try {
                    const int index = ToInt16(ReadNumber(digits));
                    if (index >= 0 && index <= 99) continue;
                } catch (const ScriptError&) {
                }
                const size_t close = text.find(u'%', p + prefix.size());
                culprit = text.substr(p, close == std::u16string::npos ? std::u16string::npos
                                                                        : close + 1 - p);
            }
        Report(at, Severity::Error, "variable-index",
               Quote(culprit) + " names no flag (0 to 99): " +
                   (inArgument ? "the player uses the argument as written, reference and all"
                               : "the player stops with an error"));
    }

    // "%" + letters (+ digits) + "%" that the engine leaves alone, and that
    // lies within a slip of a reference's name.
    std::set<std::u16string> named;  // each slip once per text
    size_t p = text.find(u'%');
    while (p != std::u16string::npos) {
        size_t q = p + 1;
        while (q < text.size() && IsAsciiLetter(text[q])) ++q;
        const size_t lettersEnd = q;
        while (q < text.size() && IsDigit(text[q])) ++q;
        if (lettersEnd == p + 1 || q >= text.size() || text[q] != u'%') {
            p = text.find(u'%', p + 1);
            continue;
        }
        const std::u16string written = text.substr(p, q + 1 - p);
        if (named.insert(written).second &&
            probe_.Look(written) == VariableProbe::Result::Plain) {
            const std::u16string letters = text.substr(p + 1, lettersEnd - p - 1);
            const std::u16string digits = text.substr(lettersEnd, q - lettersEnd);
            std::optional<std::u16string> meant;
            if (const auto name = ClosestName(letters, IndexedNames()); name && !digits.empty())
                meant = u"%" + *name + digits + u"%";
            else if (const auto plain = ClosestName(letters + digits, PlainNames()))
                meant = u"%" + *plain + u"%";
            if (meant)
                Report(at, Severity::Warning, "misspelt-variable",
                       Quote(written) + " is no variable: the player leaves it as written; did "
                                        "you mean " + Quote(*meant) + "?",
                       Suggestion{Utf16ToUtf8(written), Utf16ToUtf8(*meant)});
        }
        // The closing "%" may open the next reference.
        p = q;
    }
}

}  // namespace kobri::check
