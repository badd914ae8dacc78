#include "binder/project_build.h"

#include <unistd.h>

#include <filesystem>

#include "archive/archive_file.h"
#include "archive/bound_writer.h"
#include "binder/bind_files.h"
#include "binder/bind_support.h"
#include "binder/binder_paths.h"
#include "binder/binder_texts.h"
#include "binder/build_steps.h"
#include "binder/project_file.h"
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
    try {
        RunStep(view, "", [&] { MakeWorkFolder(place.workFolder); });
        RunStep(view, "", [&] {
            CreateOrTruncate(place.workFolder + "/kobri.dmy");
            EmptyWorkFolder(place.workFolder);
        });
        ProjectFile project;
        RunStep(view, "", [&] { project = ReadProject(projectPath); });
        for (const std::string& line : project.files) {
            const std::string copy = place.workFolder + "/" + FileNamePart(line);
            // Skipping a failed copy still lists it: the bind engine then
            // meets the missing file when it measures the list.
            RunStep(view, "",
                    [&] { CopyIntoWorkFolder(ListedFile(place, projectPath, line), copy); });
            list.push_back(copy);
            view.ShowFileList(list);
            view.LogLine(kLogFileRead + line);
        }
        view.LogLine(kLogStart);
        const std::string outputPath = ResolveFrom(
            place.baseFolder, CompleteOutputPath(projectPath, project.outputPath));

        const bool done = BindFiles(list, outputPath, place.appFolder, place.baseFolder, view);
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
