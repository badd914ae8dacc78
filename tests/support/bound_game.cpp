/*
 * Assembles bound games for tests: ArchiveBytes puts the index text before the files' disguised
 * bytes, and WriteBoundGame writes a filler image with the begin marker, then that archive, as the
 * player's own program file and sets bound mode.
 */
#include "support/bound_game.h"

#include <fstream>

#include "archive/bound_format.h"
#include "archive/index_text.h"

namespace kobri::testing {

std::string ArchiveBytes(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<IndexEntry> entries;
    std::string data;
    for (const auto& [name, content] : files) {
        // The index records each content length as taken before DisguisePrefix runs.
        entries.push_back({name, static_cast<int64_t>(content.size())});
        std::string stored = content;
        DisguisePrefix(stored);
        data += stored;
    }
    return BuildIndexText(entries) + data;
}

void WriteBoundGame(TestPlayer& t, const std::vector<std::pair<std::string, std::string>>& files) {
    const int64_t imageSize = t.player->paths.playerImageSize;
    std::string image(static_cast<size_t>(imageSize), 'P');
    // The image is all 'P' except the begin marker at offset 100.
    image.replace(100, kBeginMarker.size(), kBeginMarker);
    std::ofstream(t.player->paths.ownProgramFile, std::ios::binary) << image << ArchiveBytes(files);
    t.player->startup.BoundMode = 1;
}

}  // namespace kobri::testing
