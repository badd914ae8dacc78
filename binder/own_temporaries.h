#pragma once
// The binder's temporary files and folders are named after the process that
// made them: prefix + process id + "-" + six letters or digits. Their maker
// holds a lock on each while it uses it. So what a killed build left behind
// can be told from what a running build still uses, and both from anybody
// else's files.

#include <string>
#include <string_view>

#include "archive/archive_file.h"

namespace kobri::binder {

// A new regular file in folder, created without following links (mode
// 0666 less the umask), open for reading and writing and locked. Its path
// goes to path; the handle and its errors name shownAs.
FileHandle CreateOwnTemporaryFile(const std::string& folder, std::string_view prefix,
                                  const std::string& shownAs, std::string& path);

// A new folder (mode 0700) in parent; the handle holds it locked.
FileHandle CreateOwnTemporaryFolder(const std::string& parent, std::string_view prefix,
                                    std::string& path);

// Removes from folder the files of this naming (RemoveLeftFiles), or the
// folders with the files in them (RemoveLeftFolders), that belong to this
// user, whose maker is no longer running and that nobody holds locked.
// Anything else stays. Failures are ignored: this is tidying up, no part of
// the build.
void RemoveLeftFiles(const std::string& folder, std::string_view prefix);
void RemoveLeftFolders(const std::string& parent, std::string_view prefix);

}  // namespace kobri::binder
