#include "player/engine/variables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/player.h"

namespace kobri {

namespace {

// The reference kinds in the order a pass visits them.
enum Kind {
    kFlag,
    kStrFlag,
    kMouseX,
    kMouseY,
    kMouseButton,
    kTextTop,
    kTextLeft,
    kTextRight,
    kTextBottom,
    kKindCount
};

constexpr std::array<std::u16string_view, kKindCount> kNames = {
    u"%Flag",     u"%StrFlag",   u"%MouseX%",    u"%MouseY%",    u"%MouseButton%",
    u"%TextTop%", u"%TextLeft%", u"%TextRight%", u"%TextBottom%"};

// A change at some position can complete or spoil a reference that starts
// this far before it: the longest name and two index characters.
constexpr size_t kReach = 16;

// Passes repeat while references are left, and string flags bring in more.
// A string flag that refers to itself, or two that refer to each other,
// would do so for ever: every character remembers which string flags it
// was inserted through, and a reference that would insert one of those
// again stays as written. What is left is finite, but nested string flags
// can still double the text at every level; the work of one expansion
// (characters moved or inserted) is bounded so that such a text comes back
// as far as it got within a fraction of a second, long after anything a
// screen, a caption or an argument could hold.
constexpr size_t kWorkBudget = size_t{1} << 26;

constexpr size_t npos = std::u16string::npos;

// Where characters came from: the original text (node 0), or a string flag
// inserted at a place that itself came from a parent node.
struct Origin {
    uint32_t parent = 0;
    int flag = -1;
    int depth = 0;
};

// The index of a flag reference is the two characters after its name, read
// leniently; "%Flag123%" therefore means entry 12. -1 when it is no entry.
int FlagIndexAt(std::u16string_view text, size_t indexStart) {
    const int index = ToInt16(ReadNumber(text.substr(indexStart, 2)));
    return index >= 0 && index < kFlagCount ? index : -1;
}

class Expansion {
  public:
    Expansion(const Player& player, const std::u16string& text)
        : player_(player), text_(text), from_(text.size(), 0), origins_(1) {
        for (int k = 0; k < kKindCount; ++k) next_[k] = FindReplaceable(k, 0, npos);
    }

    std::u16string Run() && {
        bool changed = true;
        while (changed && work_ <= kWorkBudget) {
            changed = false;
            // One pass: the first reference of each kind, in the fixed order;
            // a value inserted early is already seen by the kinds after it.
            for (int k = 0; k < kKindCount && work_ <= kWorkBudget; ++k) {
                if (next_[k] == npos) continue;
                Replace(k, next_[k]);
                changed = true;
            }
        }
        return std::move(text_);
    }

  private:
    // Where a reference that starts at start ends: named references at their
    // closing "%", flag references at the next "%" after the name, or at the
    // end of the text when none follows.
    size_t ReferenceEnd(int kind, size_t start) const {
        const size_t nameEnd = start + kNames[kind].size();
        if (kind != kFlag && kind != kStrFlag) return nameEnd;
        const size_t close = text_.find(u'%', nameEnd);
        return close == npos ? text_.size() : close + 1;
    }

    // The deepest origin among the characters of [start, end).
    uint32_t DeepestOrigin(size_t start, size_t end) const {
        uint32_t deepest = 0;
        for (size_t i = start; i < end; ++i)
            if (origins_[from_[i]].depth > origins_[deepest].depth) deepest = from_[i];
        return deepest;
    }

    // Whether inserting string flag `flag` for the reference [start, end)
    // would insert it inside its own text again.
    bool WouldRepeat(size_t start, size_t end, int flag) const {
        uint32_t last = UINT32_MAX;
        for (size_t i = start; i < end; ++i) {
            if (from_[i] == last) continue;
            last = from_[i];
            for (uint32_t n = last; n != 0; n = origins_[n].parent)
                if (origins_[n].flag == flag) return true;
        }
        return false;
    }

    // The first reference of the kind that starts in [from, limit) and may
    // be replaced, or npos.
    size_t FindReplaceable(int kind, size_t from, size_t limit) const {
        const std::u16string_view name = kNames[kind];
        // Only as far as a reference that starts before limit can reach.
        std::u16string_view view(text_);
        if (limit != npos) view = view.substr(0, std::min(view.size(), limit + name.size() - 1));
        for (size_t at = view.find(name, from); at != npos && at < limit;
             at = view.find(name, at + 1)) {
            if (kind != kStrFlag) return at;
            // An index that names no entry fails when the reference is
            // replaced, in pass order.
            const int index = FlagIndexAt(text_, at + name.size());
            if (index < 0 || !WouldRepeat(at, ReferenceEnd(kind, at), index)) return at;
        }
        return npos;
    }

    std::u16string ValueOf(int kind, size_t start) const {
        const FlagState& flags = player_.flags;
        if (kind == kFlag || kind == kStrFlag) {
            const int index = FlagIndexAt(text_, start + kNames[kind].size());
            if (index < 0) throw ScriptError::IndexOutOfRange();
            return kind == kFlag ? PlainNumberText(flags.Flag[index]) : flags.StrFlag[index];
        }
        switch (kind) {
            case kMouseX:
                return PlainNumberText(player_.input.MouseX);
            case kMouseY:
                return PlainNumberText(player_.input.MouseY);
            case kMouseButton:
                return PlainNumberText(player_.input.MouseButton);
            case kTextTop:
                return PlainNumberText(player_.text.TextTop);
            case kTextLeft:
                return PlainNumberText(player_.text.TextLeft);
            case kTextRight:
                return PlainNumberText(player_.text.TextRight);
            default:
                return PlainNumberText(player_.text.TextBottom);
        }
    }

    void Replace(int kind, size_t start) {
        const size_t end = ReferenceEnd(kind, start);
        const std::u16string value = ValueOf(kind, start);
        uint32_t origin = DeepestOrigin(start, end);
        if (kind == kStrFlag) {
            origins_.push_back({origin, FlagIndexAt(text_, start + kNames[kind].size()),
                                origins_[origin].depth + 1});
            origin = static_cast<uint32_t>(origins_.size() - 1);
        }
        text_.replace(start, end - start, value);
        from_.erase(from_.begin() + static_cast<ptrdiff_t>(start),
                    from_.begin() + static_cast<ptrdiff_t>(end));
        from_.insert(from_.begin() + static_cast<ptrdiff_t>(start), value.size(), origin);
        work_ += text_.size() + 1;

        // Only references that start near or inside the change can have
        // appeared or gone; the others keep their place, shifted.
        const size_t newEnd = start + value.size();
        const size_t windowStart = start > kReach ? start - kReach : 0;
        for (int k = 0; k < kKindCount; ++k) {
            const size_t old = next_[k];
            if (old != npos && old < windowStart) continue;
            size_t found = FindReplaceable(k, windowStart, newEnd);
            if (found == npos && old != npos)
                found = old >= end ? old - end + newEnd : FindReplaceable(k, newEnd, npos);
            next_[k] = found;
        }
    }

    const Player& player_;
    std::u16string text_;
    std::vector<uint32_t> from_;  // the origin of each character of text_
    std::vector<Origin> origins_;
    std::array<size_t, kKindCount> next_{};
    size_t work_ = 0;
};

}  // namespace

std::u16string ExpandVariables(const Player& player, const std::u16string& text) {
    if (text.find(u'%') == std::u16string::npos) return text;
    return Expansion(player, text).Run();
}

}  // namespace kobri
