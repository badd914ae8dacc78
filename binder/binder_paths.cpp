/*
 * Splits and resolves binder paths, taking "\" and "/" alike as separators.
 */
#include "binder/binder_paths.h"

#include "platform/paths.h"

namespace kobri::binder {

namespace {

size_t LastSeparator(std::string_view path) {
    return path.find_last_of("\\/");
}

}  // namespace

std::string FileNamePart(std::string_view path) {
    const size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderPart(std::string_view path) {
    const size_t sep = LastSeparator(path);
    // "a/b.txt" gives "a/", while "a/b/" gives an empty result even though it holds separators.
    if (sep == std::string_view::npos || sep + 1 == path.size()) return std::string();
    return std::string(path.substr(0, sep + 1));
}

bool IsTopFileName(std::string_view path) {
    // The length check keeps substr in range for names shorter than 7 characters.
    return path.size() >= 7 && EqualsIgnoringCase(path.substr(path.size() - 7), "top.txt");
}

std::string ResolveFrom(const std::string& base, std::string_view path) {
    // A leading separator resolves against an empty base, so base plays no part.
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return ResolvePath(std::string(), path);
    return ResolvePath(base, path);
}

}  // namespace kobri::binder
