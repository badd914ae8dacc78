#pragma once
// The layout of a bound game: the player image, then a text index between
// two markers, then the stored files back to back. Shared by the player
// (reader) and the binder (writer).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kobri {

inline constexpr std::string_view kBeginMarker = "Now Begin File Index Header!";
inline constexpr std::string_view kEndMarker = "The end of File Index Header";
inline constexpr int64_t kIndexMaxLength = 10240;
inline constexpr int64_t kMinimumPayload = 10240;
inline constexpr int64_t kScrambledPrefixLength = 40961;

// The constants tied to the size S of one player build. The first player
// image was 75264 bytes with a bound-mode threshold of 77777; every build
// keeps the same distances from its own S.
inline constexpr int64_t ScanStartFor(int64_t imageSize) {
    return imageSize - 3;
}
inline constexpr int64_t BoundThresholdFor(int64_t imageSize) {
    return imageSize + 2513;
}
inline constexpr int64_t UnbindScanStartFor(int64_t imageSize) {
    return imageSize - 3;
}

// A fixed self-inverse byte substitution that disguises the leading bytes of
// every stored file.
constexpr uint8_t StoredFileSubstitution(uint8_t b) {
    return static_cast<uint8_t>(b ^ 0xCA);
}
// Applies it to the first min(size, 40961) bytes of data.
void DisguisePrefix(std::string& data);

// The k-th "!"-delimited token of text (the text between the (k+1)-th and
// (k+2)-th "!"); the last complete token when there are fewer, empty text
// when text holds fewer than two "!".
std::string IndexToken(std::string_view text, int k);

// The player image size written into a player program file by the build
// (see image_size_field.h), read from the file's bytes.
std::optional<int64_t> FindImageSizeField(std::string_view fileBytes);

class FileHandle;
// The same field read from an open program file, a chunk at a time from
// its start up to the first field: the field lies inside the player image,
// so however large the archive after it, only the image's first part is
// read. Throws ArchiveFileError when the file cannot be read.
std::optional<int64_t> ReadImageSizeField(const FileHandle& program);

}  // namespace kobri
