#include "player/graphics/picture_files.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "platform/encoding.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/game_files.h"

namespace kobri {

namespace {

ScriptError BadPicture(const std::u16string& name, const std::string& reason) {
    std::string detail = Utf16ToUtf8(name);
    if (!reason.empty()) detail += ": " + reason;
    return ScriptError(ErrorKind::BadPicture, "ピクチャが不正です。 (" + detail + ")");
}

}  // namespace

Picture ReadPicture(Player& player, const std::u16string& name) {
    const std::string path = GameFilePath(player, name);
    // A file this large holds no picture the player could take; reading it
    // would only fill the memory.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > static_cast<uintmax_t>(kMaxPictureFileBytes))
        throw BadPicture(name, "the file (" + std::to_string(size) +
                                   " bytes) is larger than any picture can be (" +
                                   std::to_string(kMaxPictureFileBytes) + " bytes)");
    const std::string content = ReadWholeFile(path);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()),
                                         content.size());
    std::string reason;
    std::optional<Picture> picture = player.host().Pictures().Decode(bytes, reason);
    if (!picture) throw BadPicture(name, reason);
    const size_t count = static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height);
    if (picture->width <= 0 || picture->height <= 0 || picture->pixels.size() != count)
        throw BadPicture(name, "the decoder returned no pixels");
    // Surfaces are 24-bit: whatever alpha a decoder left is dropped, so that
    // the raster operations keep every pixel's top byte at 0xFF.
    for (uint32_t& pixel : picture->pixels) pixel |= 0xFF000000u;
    return std::move(*picture);
}

}  // namespace kobri
