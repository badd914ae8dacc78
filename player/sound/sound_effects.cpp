#include "player/sound/sound_effects.h"

#include "player/engine/player.h"
#include "player/resources/game_files.h"
#include "player/resources/temp_files.h"
#include "player/sound/sound_files.h"

namespace kobri {

void PlaySoundEffect(Player& player, const std::u16string& name, bool async) {
    std::string path;
    if (player.startup.BoundMode == 1)
        path = FetchAndCopy(player, name, kEffectCopyName);
    else
        path = LooseGamePath(player, name);
    player.host().PlaySound(path, async ? 1u : 0u);
    // The sound was read whole when it started, so the copy can go at once;
    // this runs in loose mode too, where there is nothing to delete.
    DeleteTempFile(player, kEffectCopyName);
}

}  // namespace kobri
