/*
 * Helpers shared by the binder's build paths. IndexForFiles measures every listed file once and
 * returns both the index text and the sizes, so callers store each file with the size the index
 * records. InputAtOutput, fed by BuildInputs, refuses an output that is the same file as the
 * player image or a listed file.
 */
#include "binder/bind_support.h"

#include <sys/stat.h>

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
        // Only the file-name part goes into the index, so folders in the list are dropped; a
        // failed measurement throws out of the loop, and no partial index is returned.
        entries.push_back({FileNamePart(path), MeasureFile(ResolveFrom(base, path))});
        index.sizes.push_back(entries.back().size);
    }
    index.text = BuildIndexText(entries);
    return index;
}

std::optional<std::string> InputAtOutput(const std::string& outputPath,
                                         const std::vector<std::string>& inputs) {
    struct stat output;
    // When the output does not exist yet, no input can be it.
    if (::stat(outputPath.c_str(), &output) != 0) return std::nullopt;
    for (const std::string& input : inputs) {
        struct stat st;
        // Inputs that cannot be stat'ed are passed over, not reported.
        if (::stat(input.c_str(), &st) == 0 && st.st_dev == output.st_dev &&
            st.st_ino == output.st_ino)
            return input;
    }
    return std::nullopt;
}

std::vector<std::string> BuildInputs(const std::string& imagePath,
                                     const std::vector<std::string>& list,
                                     const std::string& base) {
    std::vector<std::string> inputs = {imagePath};
    for (const std::string& path : list) inputs.push_back(ResolveFrom(base, path));
    return inputs;
}

std::string FailureText(const ArchiveFileError& error) {
    return error.path() + "\r\n" + error.description();
}

std::string PlayerImagePath(const std::string& appFolder) {
    return appFolder + "/" + kPlayerImageName;
}

}  // namespace kobri::binder
