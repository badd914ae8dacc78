/*
 * Converts project files between bytes and lines. ParseProjectFile decodes the bytes to UTF-8 and
 * splits them into the output line and the file lines, ProjectFileText writes the CR LF form, and
 * CompleteOutputPath places a bare output name.
 */
#include "binder/project_file.h"

#include "binder/binder_paths.h"
#include "platform/encoding.h"

namespace kobri::binder {

ProjectFile ParseProjectFile(std::string_view bytes) {
    const std::string text = Utf16ToUtf8(DecodeText(bytes));
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has started and not ended
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end: "a\r\n\r\nb" gives "a", "", "b", and the empty line is
            // later skipped among the files.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    // A last line without an end is kept; a text ending in a line end adds no empty line.
    if (open) lines.push_back(line);

    ProjectFile project;
    // Empty or undecodable-to-nothing text gives an empty output path and no files.
    if (lines.empty()) return project;
    project.outputPath = lines.front();
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) project.files.push_back(lines[i]);
    return project;
}

std::string ProjectFileText(const std::string& outputName, const std::vector<std::string>& list) {
    std::string text = outputName + "\r\n";
    for (const std::string& entry : list) text += entry + "\r\n";
    return text;
}

std::string CompleteOutputPath(const std::string& projectPath, const std::string& outputLine) {
    if (!FolderPart(outputLine).empty()) return outputLine;
    return FolderPart(projectPath) + outputLine;
}

}  // namespace kobri::binder
