/*
 * The list checks shared by both bind engines: taking out the first script, dropping empty entries
 * and finding an entry whose bare name cannot be stored. The first two change the caller's vector
 * in place.
 */
#include "binder/file_list.h"

#include <algorithm>

#include "archive/index_text.h"
#include "binder/binder_paths.h"

namespace kobri::binder {

std::optional<std::string> TakeTopFile(std::vector<std::string>& list) {
    std::optional<std::string> top;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= list.size()) continue;  // reads as empty text: never a top file
        if (IsTopFileName(list[i])) {
            top = list[i];
            // The erase pulls the next entry into position i, and the loop then goes on at i + 1.
            // With {a, T1, T2, T3}, all three T entries first scripts: T1 is removed, T2 moves up
            // and is skipped, T3 is removed and returned, and T2 stays in the list.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return top;
}

void RemoveEmptyEntries(std::vector<std::string>& list) {
    std::erase_if(list, [](const std::string& entry) { return entry.empty(); });
}

std::optional<std::string> FirstUnstorableName(const std::vector<std::string>& list) {
    for (const std::string& entry : list)
        if (!IsStorableName(FileNamePart(entry))) return entry;
    return std::nullopt;
}

}  // namespace kobri::binder
