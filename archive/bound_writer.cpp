/*
 * Implements the binder's file steps on top of archive_file. Each step opens its source with
 * OpenForReading, so folders and special files are refused, and the source is closed when the call
 * returns.
 */
#include "archive/bound_writer.h"

namespace kobri {

int64_t CopyPlayerImage(const std::string& imagePath, const FileHandle& output) {
    const FileHandle image = OpenForReading(imagePath);
    const int64_t size = SizeOf(image);
    CopyBytes(image, 0, output, 0, size);
    return size;
}

void StoreFile(const FileHandle& output, int64_t position, const std::string& sourcePath,
               int64_t size) {
    const FileHandle source = OpenForReading(sourcePath);
    CopyStoredBytes(source, 0, output, position, size);
}

int64_t MeasureFile(const std::string& path) {
    return SizeOf(OpenForReading(path));
}

}  // namespace kobri
