#include "binder/compile.h"

#include <optional>

#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/file_list.h"

namespace kobri::binder {

bool CompileCommand(const std::string& appFolder, std::vector<std::string>& list,
                    const std::string& outputName, CompileView& view) {
    const std::optional<std::string> top = TakeTopFile(list);
    if (!top) {
        view.ShowMessage(kNoTopFile);
        return false;
    }
    // The first script is out of the list here, so it does not count.
    int64_t total = 0;
    std::optional<ArchiveFileError> failure;
    for (const std::string& entry : list) {
        if (entry.empty()) continue;
        try {
            total += MeasureFile(ResolveFrom(appFolder, entry));
        } catch (const ArchiveFileError& e) {
            if (!failure) failure = e;
        }
    }
    RemoveEmptyEntries(list);
    list.push_back(*top);
    // Report only once the list is whole again, so that no entry is lost.
    if (!failure) {
        try {
            MeasureFile(ResolveFrom(appFolder, *top));
        } catch (const ArchiveFileError& e) {
            failure = e;
        }
    }
    if (failure) {
        view.ShowMessage(FailureText(*failure));
        return false;
    }
    if (total <= kMinimumPayload) {
        view.ShowMessage(kTooLittleData);
        return false;
    }
    if (const auto bad = FirstUnstorableName(list)) {
        view.ShowMessage(std::string(kUnstorableName) + *bad);
        return false;
    }
    return CompileList(appFolder, list, outputName, view);
}

bool CompileList(const std::string& appFolder, const std::vector<std::string>& list,
                 const std::string& outputName, CompileView& view) {
    const std::string outputPath = ResolveFrom(appFolder, outputName);
    const std::string imagePath = PlayerImagePath(appFolder);
    if (const auto input = InputAtOutput(outputPath, imagePath, list, appFolder)) {
        view.ShowMessage(std::string(kSameFile) + *input);
        return false;
    }
    try {
        const int64_t imageSize = CopyPlayerImage(imagePath, outputPath);
        const FileHandle output = OpenOutput(outputPath);
        const ListIndex index = IndexForFiles(list, appFolder);
        if (static_cast<int64_t>(index.text.size()) > kIndexMaxLength) {
            view.ShowMessage(kIndexTooLong);
            return false;
        }
        WriteAt(output, imageSize, index.text);
        int64_t position = imageSize + static_cast<int64_t>(index.text.size());
        const int n = static_cast<int>(list.size());
        for (int k = 0; k < n; ++k) {
            view.ShowProgress(k, n);
            const int64_t size = index.sizes[static_cast<size_t>(k)];
            StoreFile(output, position, ResolveFrom(appFolder, list[static_cast<size_t>(k)]), size);
            position += size;
        }
        return true;
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
        return false;
    }
}

void HeaderTest(const std::string& appFolder, const std::vector<std::string>& list,
                CompileView& view) {
    try {
        IndexForFiles(list, appFolder);
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
    }
}

}  // namespace kobri::binder
