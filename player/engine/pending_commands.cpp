// Commands whose subsystems are not built yet. They do nothing, as a line
// without a known keyword does; each moves to its subsystem when built.
#include "player/engine/commands.h"

namespace kobri {

#define KOBRI_PENDING(name) \
    void name(Player&, const CommandArgs&) {}

KOBRI_PENDING(CmdJumpByMouseBuffer)
KOBRI_PENDING(CmdClearMouseBuffer)
KOBRI_PENDING(CmdCheckKeyBuffer)
KOBRI_PENDING(CmdClearKeyBuffer)
KOBRI_PENDING(CmdLetKeyBuffer)
KOBRI_PENDING(CmdLetMouseBuffer)
KOBRI_PENDING(CmdInRect)
KOBRI_PENDING(CmdDisabledRightClick)

KOBRI_PENDING(CmdSelectEX)
KOBRI_PENDING(CmdSelect)
KOBRI_PENDING(CmdSetStringsWithDefault)
KOBRI_PENDING(CmdSetStrings)

}  // namespace kobri
