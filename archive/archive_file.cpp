/*
 * Wraps POSIX file descriptors for the archive code. FileHandle owns one descriptor plus the path
 * used in messages, and the free functions open, measure, read, write and copy through it at
 * explicit offsets, so no call depends on a shared file position. Every failure becomes an
 * ArchiveFileError whose text comes from DescribeFileError. CopyStoredBytes reads and substitutes
 * the leading bytes itself, then hands the rest to CopyBytes, which tries copy_file_range first
 * and drops to buffered ReadAt/WriteAt when the kernel cannot copy between the two files.
 */
#include "archive/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "archive/bound_format.h"

namespace kobri {

// what() reads as the description followed by the path in parentheses, while path() and
// description() keep the two apart for callers that lay them out themselves.
ArchiveFileError::ArchiveFileError(const std::string& path, const std::string& description)
    : std::runtime_error(description + " (" + path + ")"), path_(path), description_(description) {}

ArchiveFileError ArchiveFileError::FromErrno(const std::string& path, int code) {
    return ArchiveFileError(path, DescribeFileError(code));
}

// Several codes share one message, so ENOENT and ENOTDIR both read as a missing file; an unlisted
// code gets the generic sentence with the system's own text for that code appended.
std::string DescribeFileError(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            return "ファイルが見つかりません。";
        case EISDIR:
            return "ファイルではなくフォルダーです。";
        case EACCES:
        case EPERM:
            return "アクセスが拒否されました。";
        case EROFS:
            return "書き込みできない場所です。";
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が足りません。";
        case ETXTBSY:
            return "ファイルが使用中です。";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます。";
        default:
            return std::string("ファイルを読み書きできません。") + std::strerror(code);
    }
}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
    // Leaving the source at -1 makes its destructor and Close do nothing, so the descriptor is
    // closed exactly once.
    other.fd_ = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // The self check keeps a self-move from closing the descriptor it is about to keep.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

FileHandle::~FileHandle() {
    Close();
}

void FileHandle::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting to -1 makes a second Close, or the destructor after one, a no-op.
    fd_ = -1;
}

namespace {

void RefuseUnlessRegular(const std::string& path, const struct stat& st) {
    // A folder reuses the EISDIR wording; any other kind that is not a regular file, such as a
    // FIFO, device or socket, gets its own message.
    if (S_ISDIR(st.st_mode)) throw ArchiveFileError::FromErrno(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw ArchiveFileError(path, "通常のファイルではありません。");
}

}  // namespace

FileHandle OpenForReading(const std::string& path) {
    // Looked at before it is opened: opening a FIFO waits for a writer that
    // may never come, and opening a device may already act on it.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw ArchiveFileError::FromErrno(path, errno);
    RefuseUnlessRegular(path, st);
    // Non-blocking, and checked again, in case the name has been given to
    // something else in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw ArchiveFileError::FromErrno(path, errno);
    // The handle owns the descriptor from here, so a throw from the fstat check below still closes
    // it.
    FileHandle file(fd, path);
    if (::fstat(fd, &st) != 0) throw ArchiveFileError::FromErrno(path, errno);
    RefuseUnlessRegular(path, st);
    return file;
}

FileHandle CreateOrTruncate(const std::string& path) {
    // Non-blocking: a FIFO of that name fails at once instead of waiting for
    // a reader.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) throw ArchiveFileError::FromErrno(path, errno);
    return FileHandle(fd, path);
}

int64_t SizeOf(const FileHandle& file) {
    struct stat st;
    if (::fstat(file.fd(), &st) != 0) throw ArchiveFileError::FromErrno(file.path(), errno);
    return st.st_size;
}

std::string ReadAt(const FileHandle& file, int64_t offset, size_t count) {
    // The buffer is sized for count up front. pread may return fewer bytes per call, so the loop
    // advances got, retries on EINTR and stops at a zero return, the end of the file. Reading 10
    // bytes at offset 95 of a 100-byte file returns 5 bytes.
    std::string bytes(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(file.fd(), bytes.data() + got, count - got,
                                  static_cast<off_t>(offset + static_cast<int64_t>(got)));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ArchiveFileError::FromErrno(file.path(), errno);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

void WriteAt(const FileHandle& file, int64_t offset, std::string_view bytes) {
    size_t done = 0;
    // pwrite may write only part of what remains, so the loop continues from done until every byte
    // is written, retrying on EINTR.
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file.fd(), bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ArchiveFileError::FromErrno(file.path(), errno);
        }
        done += static_cast<size_t>(n);
    }
}

namespace {

[[noreturn]] void EndedEarly(const FileHandle& from) {
    throw ArchiveFileError(from.path(), "ファイルが途中で終わっています。");
}

}  // namespace

// In the kernel where it can, else through a buffer.
void CopyBytes(const FileHandle& from, int64_t fromOffset, const FileHandle& to, int64_t toOffset,
               int64_t size) {
    // copy_file_range advances in and out itself, so when the copy falls back midway the buffered
    // loop resumes exactly where the kernel stopped.
    loff_t in = fromOffset;
    loff_t out = toOffset;
    int64_t left = size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(from.fd(), &in, to.fd(), &out,
                                            static_cast<size_t>(std::min<int64_t>(left, 1 << 30)), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        // A zero return means from ran out of bytes before size was reached.
        if (n == 0) EndedEarly(from);
        if (errno == EINTR) continue;
        // These four codes mean the kernel cannot copy between these particular files, so the copy
        // goes on through memory; any other code is a failure.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            // Tell the reader's failure from the writer's.
            const int code = errno;
            // These codes concern the destination's space, quota, size limit or writability, so
            // they name to; every other code is charged to from.
            if (code == ENOSPC || code == EDQUOT || code == EROFS || code == EFBIG)
                throw ArchiveFileError::FromErrno(to.path(), code);
            throw ArchiveFileError::FromErrno(from.path(), code);
        }
        // No kernel copy between these files: through memory, 1 MB at a time.
        while (left > 0) {
            const std::string chunk =
                ReadAt(from, in, static_cast<size_t>(std::min<int64_t>(left, 1 << 20)));
            // An empty read means from ended before left reached zero.
            if (chunk.empty()) EndedEarly(from);
            WriteAt(to, out, chunk);
            in += static_cast<loff_t>(chunk.size());
            out += static_cast<loff_t>(chunk.size());
            left -= static_cast<int64_t>(chunk.size());
        }
    }
}

void CopyStoredBytes(const FileHandle& from, int64_t fromOffset, const FileHandle& to,
                     int64_t toOffset, int64_t size) {
    // With size 50000, the first 40961 bytes go through the substitution and CopyBytes moves the
    // other 9039. With size 100, all 100 are substituted and CopyBytes gets zero, which copies
    // nothing.
    const int64_t prefix = std::min<int64_t>(size, kScrambledPrefixLength);
    std::string head = ReadAt(from, fromOffset, static_cast<size_t>(prefix));
    // A short prefix also counts as an early end, since ReadAt returns fewer bytes only at the end
    // of the file.
    if (static_cast<int64_t>(head.size()) != prefix) EndedEarly(from);
    DisguisePrefix(head);
    WriteAt(to, toOffset, head);
    CopyBytes(from, fromOffset + prefix, to, toOffset + prefix, size - prefix);
}

void MakeExecutable(const FileHandle& file) {
    struct stat st;
    if (::fstat(file.fd(), &st) != 0) throw ArchiveFileError::FromErrno(file.path(), errno);
    // Keeps the permission bits plus setuid, setgid and sticky, and adds execute only where read
    // is set: 0644 becomes 0755, and 0600 becomes 0700.
    mode_t mode = st.st_mode & 07777;
    if (mode & S_IRUSR) mode |= S_IXUSR;
    if (mode & S_IRGRP) mode |= S_IXGRP;
    if (mode & S_IROTH) mode |= S_IXOTH;
    if (::fchmod(file.fd(), mode) != 0) throw ArchiveFileError::FromErrno(file.path(), errno);
}

}  // namespace kobri
