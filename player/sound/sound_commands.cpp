/*
 * Script commands for music and sound effects, each passing its first text argument on;
 * PlaySEASync asks for asynchronous play, PlaySE for waiting play.
 */
#include "player/engine/commands.h"
#include "player/sound/music.h"
#include "player/sound/sound_effects.h"

namespace kobri {

void CmdPlayBGM(Player& player, const CommandArgs& a) {
    PlayBGM(player, a.text[0]);
}

void CmdPlaySEASync(Player& player, const CommandArgs& a) {
    PlaySoundEffect(player, a.text[0], true);
}

void CmdPlaySE(Player& player, const CommandArgs& a) {
    PlaySoundEffect(player, a.text[0], false);
}

}  // namespace kobri
