#include "player/engine/variables.h"

#include <cstdint>
#include <string_view>

#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/player.h"

namespace kobri {

namespace {

// Passes repeat while a reference is left, so a string flag that refers to
// itself, or two that refer to each other, would repeat them for ever; a
// pair that doubles the text each pass would also exhaust memory. A pass
// replaces one reference of each kind, so a real text needs as many passes
// as it has references of one kind (a line that shows all 100 flags needs
// 100), and its values add far less than a screenful. The passes stop at
// these bounds and the text comes back as far as it got.
constexpr int kMaxPasses = 256;
constexpr size_t kMaxGrowth = 4096;

constexpr std::u16string_view kFlagName = u"%Flag";
constexpr std::u16string_view kStrFlagName = u"%StrFlag";
constexpr std::u16string_view kMorePassPrefixes[] = {u"%Mou", u"%Fla", u"%Tex", u"%Str"};

// The index of a flag reference is the two characters after its name, read
// leniently; "%Flag123%" therefore means entry 12.
int FlagIndexAt(const std::u16string& text, size_t indexStart) {
    const std::u16string_view digits = std::u16string_view(text).substr(indexStart, 2);
    const int index = ToInt16(ReadNumber(digits));
    if (index < 0 || index >= kFlagCount) throw ScriptError::IndexOutOfRange();
    return index;
}

// Replaces the first "%Flag" or "%StrFlag" reference. The reference runs to
// the next "%" after its name, or to the end of the text when none follows.
// Returns whether the text changed: a string flag that holds its own
// reference puts back what was there.
template <typename ValueOf>
bool ReplaceFirstFlagReference(std::u16string& text, std::u16string_view name, ValueOf valueOf) {
    const size_t start = text.find(name);
    if (start == std::u16string::npos) return false;
    const size_t indexStart = start + name.size();
    const size_t close = text.find(u'%', indexStart);
    const size_t end = close == std::u16string::npos ? text.size() : close + 1;
    const std::u16string value = valueOf(FlagIndexAt(text, indexStart));
    if (text.compare(start, end - start, value) == 0) return false;
    text.replace(start, end - start, value);
    return true;
}

bool ReplaceFirstNamed(std::u16string& text, std::u16string_view name, double value) {
    const size_t start = text.find(name);
    if (start == std::u16string::npos) return false;
    text.replace(start, name.size(), PlainNumberText(value));
    return true;
}

// One pass: the first reference of each kind, in this fixed order. A value
// inserted early in the pass is already seen by the kinds after it. Returns
// whether the text changed.
bool RunPass(const Player& player, std::u16string& text) {
    const auto& flags = player.flags;
    bool changed = false;
    changed |= ReplaceFirstFlagReference(text, kFlagName,
                                         [&](int i) { return PlainNumberText(flags.Flag[i]); });
    changed |=
        ReplaceFirstFlagReference(text, kStrFlagName, [&](int i) { return flags.StrFlag[i]; });
    changed |= ReplaceFirstNamed(text, u"%MouseX%", player.input.MouseX);
    changed |= ReplaceFirstNamed(text, u"%MouseY%", player.input.MouseY);
    changed |= ReplaceFirstNamed(text, u"%MouseButton%", player.input.MouseButton);
    changed |= ReplaceFirstNamed(text, u"%TextTop%", player.text.TextTop);
    changed |= ReplaceFirstNamed(text, u"%TextLeft%", player.text.TextLeft);
    changed |= ReplaceFirstNamed(text, u"%TextRight%", player.text.TextRight);
    changed |= ReplaceFirstNamed(text, u"%TextBottom%", player.text.TextBottom);
    return changed;
}

bool MayHoldMoreReferences(const std::u16string& text) {
    for (size_t p = text.find(u'%'); p != std::u16string::npos; p = text.find(u'%', p + 1))
        for (std::u16string_view prefix : kMorePassPrefixes)
            if (text.compare(p, prefix.size(), prefix) == 0) return true;
    return false;
}

}  // namespace

std::u16string ExpandVariables(const Player& player, const std::u16string& text) {
    if (text.find(u'%') == std::u16string::npos) return text;
    std::u16string result = text;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // A pass that leaves the text as it was would be followed by the
        // same pass for ever: what still looks like a reference (a misspelt
        // name, "%Str" in ordinary text, a string flag that holds its own
        // reference) stays as written.
        if (!RunPass(player, result)) break;
        if (result.size() > text.size() + kMaxGrowth) break;
        if (!MayHoldMoreReferences(result)) break;
    }
    return result;
}

}  // namespace kobri
