#include "player/sound/sound_effects.h"

#include <cstdio>

#include "platform/paths.h"
#include "player/engine/player.h"
#include "player/resources/game_files.h"
#include "player/sound/sound_files.h"

namespace kobri {

void PlaySoundEffect(Player& player, const std::u16string& name, bool async) {
    std::string path;
    if (player.startup.BoundMode == 1) {
        FetchAndCopy(player, name, "kobri.wav");
        path = ResolvePath(player.WindowsFolder(), "KOBRI.wav");
    } else {
        path = LooseGamePath(player, name);
    }
    player.host().PlaySound(path, async ? 1u : 0u);
    // The sound was read whole when it started, so the copy can go at once;
    // this runs in loose mode too, where usually there is nothing to delete.
    std::remove(ResolvePath(player.WindowsFolder(), "kobri.wav").c_str());
}

}  // namespace kobri
