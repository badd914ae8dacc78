// Commands whose subsystems are not built yet. They do nothing, as a line
// without a known keyword does; each moves to its subsystem when built.
#include "player/engine/commands.h"

namespace kobri {

#define KOBRI_PENDING(name) \
    void name(Player&, const CommandArgs&) {}

KOBRI_PENDING(CmdSave)
KOBRI_PENDING(CmdLoad)
KOBRI_PENDING(CmdCompStr)
KOBRI_PENDING(CmdAutoSetStr)
KOBRI_PENDING(CmdSetFlag)
KOBRI_PENDING(CmdJumpByFlag)
KOBRI_PENDING(CmdHold)
KOBRI_PENDING(CmdCalcFlags)
KOBRI_PENDING(CmdCompNum)
KOBRI_PENDING(CmdGetTickCount)
KOBRI_PENDING(CmdBeginLoop)
KOBRI_PENDING(CmdEndLoop)

KOBRI_PENDING(CmdSetFontSize)
KOBRI_PENDING(CmdSetFontColor)
KOBRI_PENDING(CmdPutText)
KOBRI_PENDING(CmdFontChange)
KOBRI_PENDING(CmdSetFontShadowColor)
KOBRI_PENDING(CmdSetShadowOffset)
KOBRI_PENDING(CmdSetFontBold)
KOBRI_PENDING(CmdSetFontItalic)
KOBRI_PENDING(CmdPTO)
KOBRI_PENDING(CmdEnableMessageSkip)
KOBRI_PENDING(CmdAutoPTO)
KOBRI_PENDING(CmdSetKinsoku)

KOBRI_PENDING(CmdImageLoad)
KOBRI_PENDING(CmdSpliteLoad)
KOBRI_PENDING(CmdImageDraw)
KOBRI_PENDING(CmdImageUpdate)
KOBRI_PENDING(CmdSpliteDraw)
KOBRI_PENDING(CmdClearSpliteBuffer)
KOBRI_PENDING(CmdImageShow)
KOBRI_PENDING(CmdDispEffect)
KOBRI_PENDING(CmdDownToneD)
KOBRI_PENDING(CmdDownTone)
KOBRI_PENDING(CmdSpliteDownTone)

KOBRI_PENDING(CmdWaitKeys)
KOBRI_PENDING(CmdWaitKeyIn)
KOBRI_PENDING(CmdWaitMouse)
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

KOBRI_PENDING(CmdPlayBGM)
KOBRI_PENDING(CmdPlaySEASync)
KOBRI_PENDING(CmdPlaySE)

}  // namespace kobri
