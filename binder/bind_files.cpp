/*
 * Binds a project's file list into one game file: the player image, then the index text, then each
 * listed file's bytes in list order, with the first script moved to the end. BindFiles runs its
 * checks (first script, payload size, storable names, output not an input, index length) before
 * anything is written. It then does each file operation through RunStep, so the user can retry,
 * skip or abort it. NamingListedFiles rewrites failure paths from work-folder copies to the names
 * the project lists.
 */
#include "binder/bind_files.h"

#include <optional>

#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "archive/index_text.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/build_steps.h"
#include "binder/file_list.h"
#include "binder/pending_game.h"

namespace kobri::binder {

// Counts from zero and shows the last index, not the count: for three files the lines read 0/2,
// 1/2 and 2/2, in NumberField's form.
std::string ProgressLine(int k, int n) {
    return NumberField(k) + "/" + NumberField(n - 1) + "ファイル処理中";
}

// The kilobyte figure uses integer division, so 2047 bytes reads as 1 kilobyte.
std::string FileSizeLine(const std::string& path, int64_t size) {
    return "ファイル名：" + path + "\r\nサイズ：" + NumberField(size) + "バイト。約" +
           NumberField(size / 1024) + "キロバイトです。";
}

namespace {

// Runs step; a failure about a copy names the listed file instead.
template <typename Step>
void NamingListedFiles(const ListedNames& listedAs, Step&& step) {
    // Only ArchiveFileError is renamed; any other exception passes through untouched.
    try {
        step();
    } catch (const ArchiveFileError& e) {
        const auto listed = listedAs.find(e.path());
        // A path with no listed name is rethrown as it came, keeping the original error object.
        if (listed == listedAs.end()) throw;
        throw ArchiveFileError(listed->second, e.description());
    }
}

}  // namespace

bool BindFiles(std::vector<std::string>& list, const std::string& outputPath,
               const std::string& appFolder, const std::string& base, BuildView& view,
               const ListedNames& listedAs) {
    // Messages name an entry by its listed file when it has one, else by the entry itself.
    const auto shown = [&](const std::string& entry) {
        const auto listed = listedAs.find(entry);
        return listed == listedAs.end() ? entry : listed->second;
    };
    try {
        const std::optional<std::string> top = TakeTopFile(list);
        if (!top) {
            view.ShowMessage(kNoTopFile);
            return false;
        }
        // TakeTopFile has taken the first script out of the list; putting it back at the end makes
        // it the last file stored.
        list.push_back(*top);
        RemoveEmptyEntries(list);

        // Here the first script counts.
        int64_t total = 0;
        for (const std::string& entry : list)
            RunStep(view, shown(entry), [&] {
                NamingListedFiles(listedAs,
                                  [&] { total += MeasureFile(ResolveFrom(base, entry)); });
            });
        if (total <= kMinimumPayload) {
            view.ShowMessage(kTooLittleData);
            return false;
        }
        if (const auto bad = FirstUnstorableName(list)) {
            view.ShowMessage(std::string(kUnstorableName) + shown(*bad));
            return false;
        }
        const std::string imagePath = PlayerImagePath(appFolder);
        if (const auto input = InputAtOutput(outputPath, BuildInputs(imagePath, list, base))) {
            view.ShowMessage(std::string(kSameFile) + shown(*input));
            return false;
        }

        // The index before the game: one that cannot fit is refused before
        // anything is written.
        ListIndex index;
        RunStep(view, "",
                [&] { NamingListedFiles(listedAs, [&] { index = IndexForFiles(list, base); }); });
        // If building the index was skipped with Ignore, the index stays empty: it passes this
        // check and leaves index.sizes empty for the store loop below.
        if (static_cast<int64_t>(index.text.size()) > kIndexMaxLength) {
            view.ShowMessage(kIndexTooLong);
            return false;
        }

        PendingGame game;
        int64_t imageSize = 0;
        RunStep(view, "", [&] {
            // PendingGame keeps the new game away from outputPath until PutInPlace, so an abort
            // before then leaves an earlier game there unchanged.
            game = PendingGame(outputPath);
            imageSize = CopyPlayerImage(imagePath, game.file());
        });
        view.LogLine(kLogPlayerCopied);
        view.LogLine(kLogOutputName + outputPath);
        RunStep(view, "", [&] { WriteAt(game.file(), imageSize, index.text); });

        // Files follow the image and the index: with a 1000-byte image and a 200-byte index, the
        // first file starts at 1200, and a 50-byte file moves the next one to 1250.
        int64_t position = imageSize + static_cast<int64_t>(index.text.size());
        const int n = static_cast<int>(list.size());
        for (int k = 0; k < n; ++k) {
            view.LogLine(ProgressLine(k, n));
            const std::string path = ResolveFrom(base, list[static_cast<size_t>(k)]);
            // The size the index records, unless building the index was
            // skipped: then the file as it is now.
            int64_t size = 0;
            if (index.sizes.size() == list.size())
                size = index.sizes[static_cast<size_t>(k)];
            else
                RunStep(view, "",
                        [&] { NamingListedFiles(listedAs, [&] { size = MeasureFile(path); }); });
            view.LogLine(FileSizeLine(list[static_cast<size_t>(k)], size));
            RunStep(view, "", [&] {
                NamingListedFiles(listedAs, [&] { StoreFile(game.file(), position, path, size); });
            });
            position += size;
            // YieldOnce returns false when the binder is ending; this is handled like Abort,
            // through the catch at the end.
            if (!view.YieldOnce()) throw BuildAborted{};
        }
        // Skipping this leaves no new game: the build did not complete.
        if (!RunStep(view, "", [&] { game.PutInPlace(); })) return false;

        int64_t outputSize = 0;
        // A failure here leaves outputSize at 0, so the log reports 0 kilobytes.
        try {
            outputSize = MeasureFile(outputPath);
        } catch (const ArchiveFileError&) {
            // Only the log's figure depends on it; the game is written.
        }
        view.LogLine(kLogDone);
        view.LogLine("ファイル名：" + outputPath + "\r\nサイズ：" + NumberField(outputSize / 1024) +
                     "キロバイト");
        view.Beep();
        return true;
    } catch (const BuildAborted&) {
        return false;
    }
}

}  // namespace kobri::binder
