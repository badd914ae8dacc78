#include "binder/bind_support.h"

#include <filesystem>

#include "archive/bound_writer.h"
#include "archive/index_text.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"

namespace kobri::binder {

ListIndex IndexForFiles(const std::vector<std::string>& list, const std::string& base) {
    std::vector<IndexEntry> entries;
    entries.reserve(list.size());
    ListIndex index;
    for (const std::string& path : list) {
        entries.push_back({FileNamePart(path), MeasureFile(ResolveFrom(base, path))});
        index.sizes.push_back(entries.back().size);
    }
    index.text = BuildIndexText(entries);
    return index;
}

std::optional<std::string> InputAtOutput(const std::string& outputPath,
                                         const std::string& imagePath,
                                         const std::vector<std::string>& list,
                                         const std::string& base) {
    std::error_code ec;
    if (!std::filesystem::exists(outputPath, ec)) return std::nullopt;
    if (std::filesystem::equivalent(outputPath, imagePath, ec)) return imagePath;
    for (const std::string& path : list) {
        const std::string resolved = ResolveFrom(base, path);
        if (std::filesystem::equivalent(outputPath, resolved, ec)) return path;
    }
    return std::nullopt;
}

std::string FailureText(const ArchiveFileError& error) {
    return error.path() + "\r\n" + error.description();
}

std::string PlayerImagePath(const std::string& appFolder) {
    return appFolder + "/" + kPlayerImageName;
}

}  // namespace kobri::binder
