#include "player/sound/sound_files.h"

#include <filesystem>

#include "platform/paths.h"
#include "platform/script_error.h"
#include "player/engine/player.h"
#include "player/resources/fetch_resource.h"

namespace kobri {

void FetchAndCopy(Player& player, const std::u16string& name, const char* copyName) {
    FetchResource(player, name);
    const std::string target = ResolvePath(player.WindowsFolder(), copyName);
    std::error_code ec;
    std::filesystem::copy_file(FetchTempFile(player), target,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw ScriptError(ErrorKind::Io, "一時ファイルを書き込めません。 (" + target + ")");
}

}  // namespace kobri
