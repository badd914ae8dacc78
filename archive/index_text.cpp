/*
 * Writes the index text that index_reader parses, and checks which names that text can hold.
 */
#include "archive/index_text.h"

#include "archive/bound_format.h"

namespace kobri {

std::string NumberField(int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

std::string BuildIndexText(std::span<const IndexEntry> entries) {
    std::string text(kBeginMarker);
    // Entries a of 10 bytes and b of 5 give the begin marker, " 2!a! 10! 0!b! 5! 10!", then the
    // end marker. The begin marker's own "!" opens the count token.
    text += NumberField(static_cast<int64_t>(entries.size())) + "!";
    int64_t running = 0;
    for (const IndexEntry& entry : entries) {
        text += entry.name + "!" + NumberField(entry.size) + "!" + NumberField(running) + "!";
        running += entry.size;
    }
    text += kEndMarker;
    return text;
}

bool IsStorableName(std::string_view name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '!') return false;
    return true;
}

}  // namespace kobri
