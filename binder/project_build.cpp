#include "binder/project_build.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "archive/archive_file.h"
#include "archive/bound_format.h"
#include "archive/bound_writer.h"
#include "archive/index_text.h"
#include "binder/bind_files.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/build_steps.h"
#include "binder/file_list.h"
#include "binder/project_file.h"
#include "binder/signal_cleanup.h"
#include "platform/paths.h"

namespace kobri::binder {

namespace fs = std::filesystem;

namespace {

// A project file lists paths; anything this large is not one.
constexpr int64_t kLargestProjectFile = 16 << 20;

void EmptyWorkFolder(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) && !entry.is_symlink(ec)) continue;
        if (!fs::remove(entry.path(), ec) && ec)
            throw ArchiveFileError::FromErrno(entry.path().string(), ec.value());
    }
    if (ec) throw ArchiveFileError::FromErrno(folder, ec.value());
}

void MakeWorkFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) throw ArchiveFileError::FromErrno(folder, ec.value());
}

ProjectFile ReadProject(const std::string& path) {
    const FileHandle file = OpenForReading(path);
    const int64_t size = SizeOf(file);
    if (size > kLargestProjectFile)
        throw StepFailure("プロジェクトファイルが大きすぎます。 (" + path + ")");
    const std::string bytes = ReadAt(file, 0, static_cast<size_t>(size));
    if (bytes.empty()) throw StepFailure(std::string(kEmptyProject) + " (" + path + ")");
    return ParseProjectFile(bytes);
}

void CopyIntoWorkFolder(const std::string& source, const std::string& copy) {
    const FileHandle from = OpenForReading(source);
    const int64_t size = SizeOf(from);
    const FileHandle to = CreateOrTruncate(copy);
    CopyBytes(from, 0, to, 0, size);
}

// Each entry of an index takes its name and at least " 0! 0!!" besides.
constexpr int64_t kShortestEntryExtra = 7;

// The size of a listed file for the index, without opening it: what is no
// regular file counts as empty here, and is refused when it is copied.
int64_t ListedSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

// An index that cannot fit even with every file empty: known from the
// names alone, so that a project of a million lines is refused without
// looking for a single file.
bool IndexSurelyTooLong(const std::vector<std::string>& lines) {
    int64_t shortest = static_cast<int64_t>(kBeginMarker.size() + kEndMarker.size()) + 3;
    for (const std::string& line : lines) {
        shortest += static_cast<int64_t>(FileNamePart(line).size()) + kShortestEntryExtra;
        if (shortest > kIndexMaxLength) return true;
    }
    return false;
}

// Why a project is refused before any of its files is copied: a name the
// index cannot hold, an output that would replace one of its own inputs (a
// listed file, the project file or the player), or an index that cannot
// fit. Empty when it may go on.
std::string RefusalBeforeCopying(const ProjectFile& project,
                                 const std::vector<std::string>& originals,
                                 const std::string& projectPath, const std::string& imagePath,
                                 const std::string& outputPath) {
    for (size_t i = 0; i < project.files.size(); ++i)
        if (!IsStorableName(FileNamePart(project.files[i]))) return kUnstorableName + originals[i];

    std::vector<std::string> inputs = {projectPath, imagePath};
    inputs.insert(inputs.end(), originals.begin(), originals.end());
    if (const auto input = InputAtOutput(outputPath, inputs)) return kSameFile + *input;

    // The index as the bind engine will write it: the copies go by their
    // bare names (a later file replaces an earlier one of the same name),
    // in the order the engine gives them.
    std::map<std::string, int64_t> sizeOfCopy;
    for (size_t i = 0; i < project.files.size(); ++i)
        sizeOfCopy[FileNamePart(project.files[i])] = ListedSize(originals[i]);
    std::vector<std::string> names;
    for (const std::string& line : project.files) names.push_back(FileNamePart(line));
    if (const std::optional<std::string> top = TakeTopFile(names)) names.push_back(*top);
    std::vector<IndexEntry> entries;
    for (const std::string& name : names) entries.push_back({name, sizeOfCopy[name]});
    if (static_cast<int64_t>(BuildIndexText(entries).size()) > kIndexMaxLength)
        return kIndexTooLong;
    return {};
}

}  // namespace

BinderPlace PlaceOfBinder(const std::string& appFolder) {
    // An installed binder lies in a folder its users cannot write; its
    // copies then go to the user's own folder.
    const bool writable = ::access(appFolder.c_str(), W_OK) == 0;
    const std::string workParent = writable ? appFolder : DefaultWindowsFolder();
    return {appFolder, appFolder, workParent + "/" + kWorkFolderName, true};
}

namespace {

std::string ListedFile(const BinderPlace& place, const std::string& projectPath,
                       const std::string& line) {
    const std::string path = ResolveFrom(place.baseFolder, line);
    if (!place.projectFolderToo || FileExists(path)) return path;
    const std::string beside = ResolveFrom(FolderPart(projectPath), line);
    return FileExists(beside) ? beside : path;
}

}  // namespace

bool BuildFromProject(const std::string& projectPath, const BinderPlace& place, BuildView& view) {
    view.BeginBuild();
    std::vector<std::string> list;
    view.ShowFileList(list);
    // The copies can be as large as the game: they go when a signal stops
    // the build too.
    const RemovedOnSignal copies(place.workFolder, RemovedOnSignal::What::FolderContents);
    try {
        RunStep(view, "", [&] { MakeWorkFolder(place.workFolder); });
        RunStep(view, "", [&] {
            CreateOrTruncate(place.workFolder + "/kobri.dmy");
            EmptyWorkFolder(place.workFolder);
        });
        ProjectFile project;
        RunStep(view, "", [&] { project = ReadProject(projectPath); });
        const std::string outputPath =
            ResolveFrom(place.baseFolder, CompleteOutputPath(projectPath, project.outputPath));
        if (IndexSurelyTooLong(project.files)) {
            view.ShowMessage(kIndexTooLong);
            return false;
        }
        std::vector<std::string> originals;
        for (const std::string& line : project.files)
            originals.push_back(ListedFile(place, projectPath, line));
        if (const std::string refusal = RefusalBeforeCopying(
                project, originals, projectPath, PlayerImagePath(place.appFolder), outputPath);
            !refusal.empty()) {
            view.ShowMessage(refusal);
            return false;
        }

        ListedNames listedAs;
        for (size_t i = 0; i < project.files.size(); ++i) {
            const std::string& line = project.files[i];
            const std::string copy = place.workFolder + "/" + FileNamePart(line);
            // Skipping a failed copy still lists it: the bind engine then
            // meets the missing file when it measures the list.
            RunStep(view, "", [&] { CopyIntoWorkFolder(originals[i], copy); });
            list.push_back(copy);
            listedAs[copy] = originals[i];
            view.ShowFileList(list);
            view.LogLine(kLogFileRead + line);
        }
        view.LogLine(kLogStart);

        const bool done =
            BindFiles(list, outputPath, place.appFolder, place.baseFolder, view, listedAs);
        view.ShowFileList(list);
        RunStep(view, "", [&] { EmptyWorkFolder(place.workFolder); });
        return done;
    } catch (const BuildAborted&) {
        return false;
    }
}

bool SuperCompile(const std::vector<std::string>& list, const std::string& outputName,
                  const BinderPlace& place, BuildView& view) {
    if (list.empty()) return false;
    view.ClearLog();
    std::string topFolder;
    bool taken = false;
    for (const std::string& entry : list) {
        if (!IsTopFileName(entry)) continue;
        if (taken) {
            view.ShowMessage(kTwoTopTexts);
            return false;
        }
        taken = true;
        topFolder = FolderPart(entry);
    }
    // Without a first script the project lands in the binder's folder, and
    // the bind engine then reports the missing first script.
    const std::string projectPath = ResolveFrom(place.baseFolder, topFolder + kProjectFileName);
    try {
        const FileHandle file = CreateOrTruncate(projectPath);
        WriteAt(file, 0, ProjectFileText(outputName, list));
    } catch (const ArchiveFileError& e) {
        view.ShowMessage(FailureText(e));
        return false;
    }
    return BuildFromProject(projectPath, place, view);
}

}  // namespace kobri::binder
