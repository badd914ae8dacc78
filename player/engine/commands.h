/*
 * Declares one handler per script command, each with the CommandHandler signature so that the
 * command table can point at it. A handler gets the Player and the CommandArgs that RunCommand
 * filled from the line before the call. It runs inside RunWithErrorDialog, so a ScriptError it
 * throws opens the Abort/Retry/Ignore dialog. Retry calls the handler again with the same
 * arguments, which are not read from the line a second time.
 */
#pragma once
// One function per script command, grouped by the subsystem that owns it.
// Handlers never parse lines: the dispatcher hands them their arguments.

#include "player/engine/command_args.h"

namespace kobri {

// Script flow and start/stop (engine/script_commands.cpp).
void CmdFileChangeTo(Player&, const CommandArgs&);
void CmdJumpTo(Player&, const CommandArgs&);
void CmdEnd(Player&, const CommandArgs&);
void CmdJumpAtClose(Player&, const CommandArgs&);

// Flags, strings, loops, ticks, save and load (engine/flag_commands.cpp,
// engine/save_commands.cpp).
void CmdSave(Player&, const CommandArgs&);
void CmdLoad(Player&, const CommandArgs&);
// Jumps to number[2] when text[0] and text[1] are equal code unit by code unit, and to number[3]
// otherwise.
void CmdCompStr(Player&, const CommandArgs&);
void CmdAutoSetStr(Player&, const CommandArgs&);
// Stores number[1] in the flag at index number[0]. FlagIndex rounds the index with ToInt32 and
// throws IndexOutOfRange unless it lies from 0 to kFlagCount - 1.
void CmdSetFlag(Player&, const CommandArgs&);
void CmdJumpByFlag(Player&, const CommandArgs&);
void CmdHold(Player&, const CommandArgs&);
// text[0] is the operator, number[1] the flag index and number[2] the operand. The "/" operator
// divides the rounded values with truncation, so a flag of -7 divided by 2 becomes -3, and a zero
// divisor throws DivisionByZero.
void CmdCalcFlags(Player&, const CommandArgs&);
// Writes 0, 1 or 2 into the flag at number[2] as number[0] is below, equal to or above number[1].
// Any pair that is neither below nor equal gives 2.
void CmdCompNum(Player&, const CommandArgs&);
// Stores the tick count in tenths of a second, so 123456 milliseconds give 1234.
void CmdGetTickCount(Player&, const CommandArgs&);
// All three arguments, like the one of CmdEndLoop, are of kind "I" and arrive already converted
// with ToInt16.
void CmdBeginLoop(Player&, const CommandArgs&);
void CmdEndLoop(Player&, const CommandArgs&);

// Text output and its settings (text/).
void CmdLocate(Player&, const CommandArgs&);
void CmdSetTextArea(Player&, const CommandArgs&);
void CmdSetFontSize(Player&, const CommandArgs&);
void CmdSetFontColor(Player&, const CommandArgs&);
void CmdPutText(Player&, const CommandArgs&);
void CmdClearBuffer(Player&, const CommandArgs&);
void CmdSetCaption(Player&, const CommandArgs&);
void CmdFontChange(Player&, const CommandArgs&);
void CmdSetFontShadowColor(Player&, const CommandArgs&);
void CmdSetShadowOffset(Player&, const CommandArgs&);
void CmdSetFontBold(Player&, const CommandArgs&);
void CmdSetFontItalic(Player&, const CommandArgs&);
void CmdPosInit(Player&, const CommandArgs&);
void CmdPTO(Player&, const CommandArgs&);
void CmdStepText(Player&, const CommandArgs&);
void CmdSetCharSpace(Player&, const CommandArgs&);
void CmdEnableMessageSkip(Player&, const CommandArgs&);
void CmdAutoPTO(Player&, const CommandArgs&);
void CmdSetKinsoku(Player&, const CommandArgs&);

// Surfaces, pictures, sprites, window size, effects (graphics/).
void CmdImageLoad(Player&, const CommandArgs&);
void CmdSpliteLoad(Player&, const CommandArgs&);
void CmdImageDraw(Player&, const CommandArgs&);
void CmdImageUpdate(Player&, const CommandArgs&);
void CmdSpliteDraw(Player&, const CommandArgs&);
void CmdClearSpliteBuffer(Player&, const CommandArgs&);
void CmdChangeWindowSize(Player&, const CommandArgs&);
void CmdImageShow(Player&, const CommandArgs&);
void CmdDispEffect(Player&, const CommandArgs&);
void CmdDownToneD(Player&, const CommandArgs&);
void CmdDownTone(Player&, const CommandArgs&);
void CmdSpliteDownTone(Player&, const CommandArgs&);

// Input buffers and waits (input/).
void CmdWaitKeys(Player&, const CommandArgs&);
void CmdWaitKeyIn(Player&, const CommandArgs&);
void CmdWaitMouse(Player&, const CommandArgs&);
void CmdJumpByMouseBuffer(Player&, const CommandArgs&);
void CmdClearMouseBuffer(Player&, const CommandArgs&);
void CmdCheckKeyBuffer(Player&, const CommandArgs&);
void CmdClearKeyBuffer(Player&, const CommandArgs&);
void CmdLetKeyBuffer(Player&, const CommandArgs&);
void CmdLetMouseBuffer(Player&, const CommandArgs&);
void CmdInRect(Player&, const CommandArgs&);
void CmdDisabledRightClick(Player&, const CommandArgs&);

// Choices and text entry (input/).
void CmdSelectEX(Player&, const CommandArgs&);
void CmdSelect(Player&, const CommandArgs&);
void CmdSetSelectPos(Player&, const CommandArgs&);
void CmdSetStringsWithDefault(Player&, const CommandArgs&);
void CmdSetStrings(Player&, const CommandArgs&);

// Music and sound effects (sound/).
void CmdPlayBGM(Player&, const CommandArgs&);
void CmdPlaySEASync(Player&, const CommandArgs&);
void CmdPlaySE(Player&, const CommandArgs&);

}  // namespace kobri
