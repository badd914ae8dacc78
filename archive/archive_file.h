#pragma once
// The file operations of bound games, shared by the binder's writer and the
// player's extraction: positioned reads and writes, and the copy of one
// stored file that passes its leading bytes through the substitution.
// Failures throw ArchiveFileError naming the file.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kobri {

class ArchiveFileError : public std::runtime_error {
  public:
    // description: what went wrong, for the user (UTF-8); what() adds the path.
    ArchiveFileError(const std::string& path, const std::string& description);
    // The system's error number, described in words.
    static ArchiveFileError FromErrno(const std::string& path, int code);

    const std::string& path() const { return path_; }
    const std::string& description() const { return description_; }

  private:
    std::string path_;
    std::string description_;
};

// What a system error number means, in the words of the kit's messages.
std::string DescribeFileError(int code);

// An open file descriptor, closed with the handle.
class FileHandle {
  public:
    FileHandle() = default;
    FileHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    void Close();

  private:
    int fd_ = -1;
    std::string path_;
};

// Opens a regular file for reading; a folder, a FIFO, a device or a missing
// file throws without being opened.
FileHandle OpenForReading(const std::string& path);
// Opens an existing file for writing from its first byte, emptying it.
FileHandle CreateOrTruncate(const std::string& path);

int64_t SizeOf(const FileHandle& file);
// Up to count bytes at offset; fewer only at the end of the file.
std::string ReadAt(const FileHandle& file, int64_t offset, size_t count);
void WriteAt(const FileHandle& file, int64_t offset, std::string_view bytes);

// Copies size bytes of from (at fromOffset) into to (at toOffset) as they
// are. Throws when from ends early.
void CopyBytes(const FileHandle& from, int64_t fromOffset, const FileHandle& to, int64_t toOffset,
               int64_t size);

// Copies size bytes of from (at fromOffset) into to (at toOffset); the first
// min(size, 40961) of them pass through StoredFileSubstitution, the rest are
// copied as they are. The same call disguises (binder) and restores
// (player). Throws when from ends early.
void CopyStoredBytes(const FileHandle& from, int64_t fromOffset, const FileHandle& to,
                     int64_t toOffset, int64_t size);

// Gives the file the executable bit wherever it has the read bit, as a
// program file written by a compiler would have.
void MakeExecutable(const FileHandle& file);

}  // namespace kobri
