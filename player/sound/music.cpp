#include "player/sound/music.h"

#include "player/engine/player.h"
#include "player/resources/game_files.h"
#include "player/resources/temp_files.h"
#include "player/sound/sound_files.h"
#include "player/sound/sound_state.h"

namespace kobri {

namespace {

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void StopMusic(Player& player) {
    player.host().SendMediaCommand("stop ID1");
    player.host().SendMediaCommand("close ID1");
    SetTimer1(player, false);
}

}  // namespace

void PlayBGM(Player& player, const std::u16string& name) {
    if (name == u"STOP") return StopMusic(player);
    std::string path;
    if (player.startup.BoundMode == 1) {
        // A bound game's music is always played from the same copy, so a
        // piece keeps playing while later fetches overwrite the fetch file.
        path = FetchAndCopy(player, name, kMusicCopyName);
    } else {
        // The path ends in the name as written, so a loose name ending in
        // "STOP" stops the music too, as it always has.
        if (EndsWith(name, u"STOP")) return StopMusic(player);
        path = LooseGamePath(player, name);
    }
    // Quoted, so that a game in a folder with blanks has music. The replies
    // are not looked at: a file that cannot be played gives no music.
    player.host().SendMediaCommand("open \"" + path + "\" alias ID1");
    player.host().SendMediaCommand("set ID1 time format milliseconds");
    player.host().SendMediaCommand("status ID1 length");
    player.host().SendMediaCommand("play ID1");
    SetTimer1(player, true);
}

void SetTimer1(Player& player, bool enabled) {
    player.sound.Timer1Enabled = enabled;
    if (enabled)
        player.host().SetMediaTimer(kTimer1, kTimer1IntervalMs);
    else
        player.host().KillTimer(kTimer1);
}

void Timer1Tick(Player& player) {
    std::string mode = player.host().SendMediaCommand("status ID1 mode");
    mode = mode.substr(0, mode.find('\0'));
    if (mode == "playing") return;
    // Ended (or no device at all, when the three commands fail quietly):
    // rewind and play again. The trailing blanks are the player's own.
    SetTimer1(player, false);
    player.host().SendMediaCommand("stop ID1 ");
    player.host().SendMediaCommand("seek ID1 to 0");
    player.host().SendMediaCommand("play ID1 ");
    SetTimer1(player, true);
}

}  // namespace kobri
