#include "sheetmaker/picture_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace kobri::stencil {

namespace {

// Far above any picture the decoders accept (2^25 pixels at 32 bits take
// 128 MiB), so that dropping a video or a disk image is refused at once
// instead of being read into memory.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{512} << 20;

}  // namespace

std::optional<Picture> LoadPictureFile(const std::string& path, PictureDecoder& decoder,
                                       std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = fs::exists(path, ec) ? "not a file" : "no such file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFileSize) {
        error = ec ? "cannot read the file" : "too large for a picture";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::optional<Picture> picture = decoder.Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
    if (!picture) return std::nullopt;
    if (picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() !=
            static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height)) {
        error = "the decoder returned no pixels";
        return std::nullopt;
    }
    // The canvas holds 24-bit colours; whatever alpha a decoder left goes.
    for (uint32_t& pixel : picture->pixels) pixel |= 0xFF000000u;
    return picture;
}

}  // namespace kobri::stencil
