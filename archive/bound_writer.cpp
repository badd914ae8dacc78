#include "archive/bound_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kobri {

int64_t CopyPlayerImage(const std::string& imagePath, const std::string& outputPath) {
    const FileHandle image = OpenForReading(imagePath);
    const int64_t size = SizeOf(image);
    {
        const FileHandle output = CreateReplacing(outputPath);
        CopyBytes(image, 0, output, 0, size);
    }
    MakeExecutable(outputPath);
    return size;
}

FileHandle OpenOutput(const std::string& outputPath) {
    const int fd = ::open(outputPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw ArchiveFileError::FromErrno(outputPath, errno);
    return FileHandle(fd, outputPath);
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
