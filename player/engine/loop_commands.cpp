// The counted loop: flag 51 counts, flag 52 is the limit, and <EndLoop finds
// its <BeginLoop line by the id written at the end of that line.
#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"

namespace kobri {

namespace {

constexpr int kLoopCounter = 51;
constexpr int kLoopLimit = 52;

}  // namespace

void CmdBeginLoop(Player& player, const CommandArgs& a) {
    player.flags.Flag[kLoopCounter] = a.number[0];
    player.flags.Flag[kLoopLimit] = a.number[1];
}

void CmdEndLoop(Player& player, const CommandArgs& a) {
    auto& flag = player.flags.Flag;
    if (!(flag[kLoopCounter] < flag[kLoopLimit])) return;
    flag[kLoopCounter] += 1;

    // Every matching line is taken, so the last one wins. Execution goes on
    // after it, so the <BeginLoop itself does not run again.
    const int found = LastMarkedLine(player, u"<BeginLoop", LoopKey(a.number[0]));
    if (found >= 0) player.script.CurrentLine = static_cast<int16_t>(found);
}

}  // namespace kobri
