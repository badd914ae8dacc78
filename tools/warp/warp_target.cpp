/*
 * Parses the two command-line forms a warp takes: FILE:LINE into a WarpTarget, and a route text
 * into RouteSteps. Both throw std::invalid_argument with the offending text quoted in the message.
 */
#include "tools/warp/warp_target.h"

#include <charconv>
#include <stdexcept>

namespace kobri::warp {

WarpTarget ParseWarpTarget(const std::string& text) {
    // Splitting at the last colon lets the file keep its own colons: "C:/g/a.txt:12" gives
    // "C:/g/a.txt" and 12. A colon at position 0 leaves no file.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        throw std::invalid_argument("--warp needs FILE:LINE, not '" + text + "'");
    const std::string number = text.substr(colon + 1);
    int line = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), line);
    // Rejects "a.txt:", "a.txt:0", "a.txt:1x" and "a.txt:-2".
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || line < 1)
        throw std::invalid_argument("--warp needs a line number of 1 or more after the ':', not '" +
                                    text + "'");
    return {text.substr(0, colon), line};
}

std::vector<RouteStep> ParseRoute(const std::string& text) {
    std::vector<RouteStep> entries;
    size_t start = 0;
    for (;;) {
        // A '>' inside quotes belongs to the entry.
        size_t end = start;
        bool quoted = false;
        while (end < text.size() && (quoted || text[end] != '>')) {
            // Each '"' toggles the quoted state, so an unmatched quote keeps the rest of the text
            // in one entry.
            if (text[end] == '"') quoted = !quoted;
            ++end;
        }
        std::string entry = text.substr(start, end - start);
        const size_t first = entry.find_first_not_of(" \t");
        const size_t last = entry.find_last_not_of(" \t");
        // Only spaces and tabs are trimmed. An all-blank entry becomes empty and is refused.
        entry = first == std::string::npos ? std::string() : entry.substr(first, last - first + 1);
        if (entry.empty())
            throw std::invalid_argument("--route has an empty entry: '" + text + "'");
        RouteStep step;
        // Quotes are stripped only when they stand at both ends, so "" is a quoted empty text,
        // while a lone " stays as it is.
        step.quoted = entry.size() >= 2 && entry.front() == '"' && entry.back() == '"';
        step.text = step.quoted ? entry.substr(1, entry.size() - 2) : entry;
        entries.push_back(std::move(step));
        // A trailing '>' starts one more entry, which is empty: "A >" throws.
        if (end >= text.size()) break;
        start = end + 1;
    }
    return entries;
}

}  // namespace kobri::warp
