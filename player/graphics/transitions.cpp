#include "player/graphics/transitions.h"

#include "player/engine/player.h"
#include "player/graphics/image_commands.h"

namespace kobri {

void RunTransition(Player& player, double kind) {
    player.input.EffectBusy = 1;
    // The animated effects are not built yet: every existing kind shows the
    // finished frame at once, so scripts already end on the right picture.
    const bool known = kind >= 1 && kind <= 11 && kind == static_cast<int>(kind);
    if (known) PresentComposedFrame(player);
    player.input.EffectBusy = 0;
}

}  // namespace kobri
