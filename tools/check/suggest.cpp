/*
 * Picks the name an author likely meant, using an edit distance that ignores ASCII letter case.
 * EditDistance fills the optimal string alignment table one row at a time and keeps only three
 * rows. ClosestName first drops candidates whose length differs too much, then keeps the nearest
 * candidate that is within the allowance.
 */
#include "tools/check/suggest.h"

#include <algorithm>
#include <vector>

namespace kobri::check {

namespace {

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

size_t EditDistance(std::u16string_view a, std::u16string_view b) {
    // Optimal string alignment over three rows of the table.
    const size_t n = b.size();
    // The `before` row is row i-2, which the neighbour-swap step reads. After the two swaps at the
    // end of each row, `previous` holds the last row filled. When a is empty, that is row 0, and
    // the result is n.
    std::vector<size_t> before(n + 1), previous(n + 1), current(n + 1);
    for (size_t j = 0; j <= n; ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= n; ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
                Lower(a[i - 2]) == Lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[n];
}

std::optional<std::u16string> ClosestName(std::u16string_view word,
                                          std::span<const std::u16string> candidates) {
    // A word such as "<SetFalg" (8 characters) may be 2 edits off, a 4-character word only 1.
    // Because `bestDistance` starts at allowed+1 and must strictly drop, a tie keeps the earlier
    // candidate. A candidate differing only in case is 0 apart and is returned.
    const size_t allowed = word.size() >= 5 ? 2 : 1;
    std::optional<std::u16string> best;
    size_t bestDistance = allowed + 1;
    for (const std::u16string& candidate : candidates) {
        if (candidate == word) continue;
        // Names far apart in length cannot be close; this also keeps the
        // table small for long words.
        const size_t gap = candidate.size() > word.size() ? candidate.size() - word.size()
                                                          : word.size() - candidate.size();
        if (gap > allowed) continue;
        const size_t d = EditDistance(word, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace kobri::check
