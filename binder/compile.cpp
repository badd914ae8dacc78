/*
 * Compiles a file list, counted from the binder's application folder, into a game with no retry
 * dialog: any failure ends the compile with one message. CompileCommand checks the list and hands
 * it to CompileList, which writes the player image, the index and the files through a PendingGame.
 * HeaderTest builds only the index, to report the first file that cannot be measured.
 * PlaceOfCompile decides once whether the application folder can take the output; if it cannot,
 * CompileList writes beside the last listed file.
 */
#include "binder/compile.h"

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/file_list.h"
#include "binder/pending_game.h"

namespace kobri::binder {

CompilePlace PlaceOfCompile(const std::string& appFolder) {
    // access with W_OK checks writability only at this moment; the result is not checked again
    // later.
    return {appFolder, ::access(appFolder.c_str(), W_OK) == 0};
}

bool CompileCommand(const CompilePlace& place, std::vector<std::string>& list,
                    const std::string& outputName, CompileView& view) {
    const std::string& appFolder = place.appFolder;
    const std::optional<std::string> top = TakeTopFile(list);
    if (!top) {
        view.ShowMessage(kNoTopFile);
        return false;
    }
    // The first script is out of the list here, so it does not count.
    int64_t total = 0;
    std::optional<ArchiveFileError> failure;
    // Every entry is measured before anything is reported, keeping only the first failure; empty
    // entries are skipped here and removed afterwards.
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
            // The first script is measured only to show it can be read, and only when no earlier
            // file failed; its size is not added to total.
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
    return CompileList(place, list, outputName, view);
}

bool CompileList(const CompilePlace& place, const std::vector<std::string>& list,
                 const std::string& outputName, CompileView& view) {
    const std::string& appFolder = place.appFolder;
    std::string outputFolder = appFolder;
    // After CompileCommand the last entry is the first script, so an unwritable application folder
    // sends the output to that script's folder.
    if (!place.appFolderWritable && !list.empty())
        outputFolder =
            std::filesystem::path(ResolveFrom(appFolder, list.back())).parent_path().string();
    const std::string outputPath = ResolveFrom(outputFolder, outputName);
    const std::string imagePath = PlayerImagePath(appFolder);
    // Inputs that cannot be stat'ed are passed over, so a clash is reported even when a listed
    // file is missing.
    if (const auto input = InputAtOutput(outputPath, BuildInputs(imagePath, list, appFolder))) {
        view.ShowMessage(std::string(kSameFile) + *input);
        return false;
    }
    try {
        // The index before the game: one that cannot fit is refused before
        // anything is written.
        const ListIndex index = IndexForFiles(list, appFolder);
        if (static_cast<int64_t>(index.text.size()) > kIndexMaxLength) {
            view.ShowMessage(kIndexTooLong);
            return false;
        }
        PendingGame game(outputPath);
        const int64_t imageSize = CopyPlayerImage(imagePath, game.file());
        WriteAt(game.file(), imageSize, index.text);
        int64_t position = imageSize + static_cast<int64_t>(index.text.size());
        const int n = static_cast<int>(list.size());
        for (int k = 0; k < n; ++k) {
            view.ShowProgress(k, n);
            // IndexForFiles either returns a size for every entry or throws, so these sizes always
            // line up with list.
            const int64_t size = index.sizes[static_cast<size_t>(k)];
            StoreFile(game.file(), position, ResolveFrom(appFolder, list[static_cast<size_t>(k)]),
                      size);
            position += size;
        }
        game.PutInPlace();
        if (outputFolder != appFolder) view.ShowMessage(kCompiledBesideTopFile + outputPath);
        return true;
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
        return false;
    }
}

void HeaderTest(const std::string& appFolder, const std::vector<std::string>& list,
                CompileView& view) {
    try {
        // The index is built only to measure every file; the result is discarded and nothing is
        // written.
        IndexForFiles(list, appFolder);
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
    }
}

}  // namespace kobri::binder
