#include "support/bound_game.h"

#include <fstream>

#include "archive/bound_format.h"

namespace kobri::testing {

void WriteBoundGame(TestPlayer& t, const std::vector<std::pair<std::string, std::string>>& files) {
    const int64_t imageSize = t.player->paths.playerImageSize;
    std::string image(static_cast<size_t>(imageSize), 'P');
    image.replace(100, kBeginMarker.size(), kBeginMarker);
    std::string index = std::string(kBeginMarker) + " " + std::to_string(files.size()) + "!";
    std::string data;
    for (const auto& [name, content] : files) {
        index +=
            name + "! " + std::to_string(content.size()) + "! " + std::to_string(data.size()) + "!";
        std::string stored = content;
        DisguisePrefix(stored);
        data += stored;
    }
    index += std::string(kEndMarker);
    std::ofstream(t.player->paths.ownProgramFile, std::ios::binary) << image << index << data;
    t.player->startup.BoundMode = 1;
}

}  // namespace kobri::testing
