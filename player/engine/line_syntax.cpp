/*
 * Classifies a script line, picks its command from the table and cuts out its arguments, working
 * only on the line's text.
 */
#include "player/engine/line_syntax.h"

#include <cstddef>

namespace kobri {

LineKind ClassifyLine(std::u16string_view line) {
    // The tests run in this order, so "//<x" is a Comment and ";" is EmptyText.
    if (line.size() >= 2 && line[0] == u'/' && line[1] == u'/') return LineKind::Comment;
    if (line == u";") return LineKind::EmptyText;
    if (line.empty()) return LineKind::Empty;
    if (line.find(u'<') == std::u16string_view::npos) return LineKind::Text;
    return LineKind::Command;
}

const CommandEntry* FindCommand(std::u16string_view line) {
    // The first table entry whose keyword occurs anywhere wins, so table order decides between
    // overlapping keywords.
    for (const CommandEntry& entry : CommandTable())
        if (line.find(entry.keyword) != std::u16string_view::npos) return &entry;
    return nullptr;
}

ArgumentSlice SliceArgument(std::u16string_view line, int k) {
    size_t colonCount = 0;
    for (char16_t c : line)
        if (c == u':') ++colonCount;

    ArgumentSlice slice;
    size_t index = static_cast<size_t>(k);
    // Example: "<A:x:y:" has 3 colons; k=2 needs 4, so index becomes 1, giving "y" with closed
    // false.
    if (colonCount < index + 2) {
        slice.closed = false;
        if (colonCount < 2) return slice;
        index = colonCount - 2;
    }
    size_t seen = 0, start = 0;
    for (size_t pos = 0; pos < line.size(); ++pos) {
        if (line[pos] != u':') continue;
        ++seen;
        if (seen == index + 1) start = pos + 1;
        if (seen == index + 2) {
            slice.text = line.substr(start, pos - start);
            break;
        }
    }
    return slice;
}

}  // namespace kobri
