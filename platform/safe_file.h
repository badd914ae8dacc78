#pragma once
// Replacing a file without ever leaving a half-written one under its name.

#include <string>
#include <string_view>

namespace kobri {

// Writes the bytes to a temporary file beside path, flushes it to the disk
// and only then renames it over path. On failure path keeps whatever it
// held before, the temporary file is gone, and the result is the errno of
// the step that failed; 0 on success. A file that is replaced keeps its
// permissions; a new one gets rw-r--r--. A file without write permission
// is protected and never replaced (EACCES). Temporary files that killed
// writers left in the folder are removed on the way.
int WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace kobri
