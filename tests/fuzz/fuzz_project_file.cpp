// The project-file reader on any bytes: what it reads is written back by
// the super compile's writer and reads again to the same project; the path
// helpers split every first line consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "binder/binder_paths.h"
#include "binder/project_file.h"

namespace {

using namespace kobri::binder;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool HasLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProjectFile project = ParseProjectFile(bytes);
    Check(!HasLineEnd(project.outputPath));
    for (const std::string& file : project.files) {
        Check(!file.empty());
        Check(!HasLineEnd(file));
    }

    // A text that starts with a byte-order mark loses it when read again,
    // as any reader of such files does.
    const bool leadingMark = project.outputPath.rfind("\xEF\xBB\xBF", 0) == 0;
    if (!leadingMark) {
        const ProjectFile again = ParseProjectFile(ProjectFileText(project.outputPath, project.files));
        Check(again.outputPath == project.outputPath);
        Check(again.files == project.files);
    }

    const std::string& line = project.outputPath;
    const std::string folder = FolderPart(line);
    const std::string name = FileNamePart(line);
    if (!line.empty() && line.back() != '\\' && line.back() != '/')
        Check(folder + name == line);
    else
        Check(folder.empty() && name.empty());
    const std::string completed = CompleteOutputPath("/proj/demo.kpr", line);
    Check(completed == (folder.empty() ? "/proj/" + line : line));
    return 0;
}
