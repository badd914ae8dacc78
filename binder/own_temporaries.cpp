/*
 * Makes and tidies the binder's temporary files and folders. NewName builds a name from the
 * prefix, the process id and six random characters, and the Create functions retry until an
 * exclusive create succeeds, then lock the result. The Remove functions scan a folder, use MakerOf
 * and HasEnded to pick entries whose maker has ended, and reopen each one. They check that it is
 * the same inode and take a non-blocking lock before deleting it, so an entry a live build holds
 * stays.
 */
#include "binder/own_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

namespace kobri::binder {

namespace {

// Each random byte picks one of these 62 characters as byte % 62, so a name ends in six of them.
constexpr size_t kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// After this many name clashes in a row, creating gives up with EEXIST.
constexpr int kAttempts = 100;

std::string NewName(std::string_view prefix, int attempt) {
    unsigned char random[kSuffixLength] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Without the kernel's randomness the names still differ per try.
        for (size_t i = 0; i < kSuffixLength; ++i)
            random[i] = static_cast<unsigned char>(((attempt + 1) * 2654435761u) >> (i * 4));
    }
    std::string name(prefix);
    // With prefix ".kobri-bind-" and process id 4321 this gives ".kobri-bind-4321-" followed by
    // the six characters.
    name += std::to_string(::getpid()) + "-";
    for (unsigned char r : random) name += kSuffixCharacters[r % kSuffixCharacters.size()];
    return name;
}

// The maker's process id, when name is of this naming.
std::optional<pid_t> MakerOf(std::string_view name, std::string_view prefix) {
    // The inverse of NewName: ".kobri-bind-4321-Ab3xYz" gives 4321, while "-4321-Ab3" (too short),
    // "-0-Ab3xYz" (id not positive) or a character outside the set gives nothing.
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (ec != std::errc() || pid <= 0 || end == name.data()) return std::nullopt;
    const std::string_view rest = name.substr(static_cast<size_t>(end - name.data()));
    if (rest.size() != 1 + kSuffixLength || rest[0] != '-') return std::nullopt;
    for (char c : rest.substr(1))
        if (kSuffixCharacters.find(c) == std::string_view::npos) return std::nullopt;
    return pid;
}

// Signal 0 sends nothing and only checks that the process exists. Any answer but ESRCH counts as
// still running, and the entry stays.
bool HasEnded(pid_t pid) {
    // EPERM: running, as another user.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The entries of folder that are left behind: ours by name and owner, their
// maker ended. Each is handed to remove(dirFd, name, fd) while locked by fd.
template <typename Remove>
void ForEachLeftBehind(const std::string& folder, std::string_view prefix, bool folders,
                       Remove&& remove) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> maker = MakerOf(entry->d_name, prefix);
        if (!maker || !HasEnded(*maker)) continue;
        struct stat st;
        // Without following links, a link with a matching name is judged as a link and skipped by
        // the type check below.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if ((folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) || st.st_uid != ::geteuid())
            continue;
        // The entry may be replaced between fstatat and openat. O_NOFOLLOW, O_NONBLOCK and the
        // inode and device comparison below keep the lock and removal on the object just checked.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (folders ? O_DIRECTORY : O_NONBLOCK);
        const int fd = ::openat(dirFd, entry->d_name, flags);
        if (fd < 0) continue;
        struct stat opened;
        // A lock that is held means a build still uses it, whatever its name says.
        if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            remove(dirFd, entry->d_name, fd);
        ::close(fd);
    }
    ::closedir(dir);
}

// Removes the files and links directly in the folder open as fd; a folder
// inside it is nothing a build made, and keeps the folder from going.
void RemoveFilesIn(int fd) {
    // closedir closes the descriptor it was given, so it gets a copy, and the caller's fd stays
    // open for its lock.
    const int listFd = ::dup(fd);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        // "." and ".." are folders and so are skipped too.
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

FileHandle CreateOwnTemporaryFile(const std::string& folder, std::string_view prefix,
                                  const std::string& shownAs, std::string& path) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path = folder + "/" + NewName(prefix, attempt);
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return FileHandle(fd, shownAs);
        }
        // Any error but a name clash ends the attempt; a clash tries a new name.
        if (errno != EEXIST) throw ArchiveFileError::FromErrno(shownAs, errno);
    }
    throw ArchiveFileError::FromErrno(shownAs, EEXIST);
}

FileHandle CreateOwnTemporaryFolder(const std::string& parent, std::string_view prefix,
                                    std::string& path) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        path = parent + "/" + NewName(prefix, attempt);
        // mkdir itself tests the name: EEXIST means another entry has it, so the loop tries again.
        if (::mkdir(path.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            throw ArchiveFileError::FromErrno(path, errno);
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) throw ArchiveFileError::FromErrno(path, errno);
        ::flock(fd, LOCK_EX);
        return FileHandle(fd, path);
    }
    throw ArchiveFileError::FromErrno(parent, EEXIST);
}

void RemoveLeftFiles(const std::string& folder, std::string_view prefix) {
    ForEachLeftBehind(folder, prefix, false,
                      [](int dirFd, const char* name, int) { ::unlinkat(dirFd, name, 0); });
}

void RemoveLeftFolders(const std::string& parent, std::string_view prefix) {
    // AT_REMOVEDIR only removes an empty folder, so its files go first. A folder inside it makes
    // the removal fail, which is ignored.
    ForEachLeftBehind(parent, prefix, true, [](int dirFd, const char* name, int fd) {
        RemoveFilesIn(fd);
        ::unlinkat(dirFd, name, AT_REMOVEDIR);
    });
}

}  // namespace kobri::binder
