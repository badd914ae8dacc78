#include "player/engine/command_table.h"

#include <array>

#include "player/engine/commands.h"

namespace kobri {

namespace {

// Four keywords contain another one ("<SelectEX"/"<Select",
// "<PlaySEASync"/"<PlaySE", "<SetStringsWithDefault"/"<SetStrings",
// "<DownToneD"/"<DownTone") and work only because they come first.
constexpr std::array<CommandEntry, 66> kCommands{{
    {u"<File Change to", "TN", CmdFileChangeTo, true},
    {u"<Image Load", "T", CmdImageLoad, true},
    {u"<Splite Load", "T", CmdSpliteLoad, true},
    {u"<Image Draw", "NNNNNN", CmdImageDraw, true},
    {u"<Image Update", "N", CmdImageUpdate, true},
    {u"<SelectEX", "NTNTNTNTNTN", CmdSelectEX, false},
    {u"<Select", "NTNTNTNTNTN", CmdSelect, false},
    {u"<Jump to", "N", CmdJumpTo, true},
    {u"<Wait Keys>", "", CmdWaitKeys, true},
    {u"<Wait KeyIn>", "", CmdWaitKeyIn, true},
    {u"<Wait Mouse>", "", CmdWaitMouse, true},
    {u"<Save", "T", CmdSave, true},
    {u"<Load", "T", CmdLoad, true},
    {u"<PlayBGM", "T", CmdPlayBGM, false},
    {u"<PlaySEASync", "T", CmdPlaySEASync, false},
    {u"<PlaySE", "T", CmdPlaySE, false},
    {u"<SetStringsWithDefault", "NTTT", CmdSetStringsWithDefault, false},
    {u"<SetStrings", "NTT", CmdSetStrings, false},
    {u"<CompStr", "TTNN", CmdCompStr, true},
    {u"<AutoSetStr", "NT", CmdAutoSetStr, true},
    {u"<SetFlag", "NN", CmdSetFlag, true},
    {u"<JumpByFlag", "NNNN", CmdJumpByFlag, true},
    {u"<JumpByMouseBuffer", "NNN", CmdJumpByMouseBuffer, false},
    {u"<Locate", "NN", CmdLocate, true},
    {u"<SetTextArea", "NNNN", CmdSetTextArea, true},
    {u"<SetFontSize", "N", CmdSetFontSize, true},
    {u"<SetFontColor", "NNN", CmdSetFontColor, true},
    {u"<PutText", "T", CmdPutText, true},
    {u"<ClearBuffer>", "", CmdClearBuffer, true},
    {u"<ClearMouseBuffer>", "", CmdClearMouseBuffer, false},
    {u"<END>", "", CmdEnd, true},
    {u"<SetCaption", "T", CmdSetCaption, true},
    {u"<Hold", "N", CmdHold, true},
    {u"<Splite Draw", "NNNN", CmdSpliteDraw, true},
    {u"<CalcFlags", "TNN", CmdCalcFlags, true},
    {u"<CheckKeyBuffer", "NN", CmdCheckKeyBuffer, false},
    {u"<ClearKeyBuffer>", "", CmdClearKeyBuffer, false},
    {u"<ClearSpliteBuffer>", "", CmdClearSpliteBuffer, true},
    {u"<FontChange", "T", CmdFontChange, true},
    {u"<SetFontShadowColor", "NNN", CmdSetFontShadowColor, true},
    {u"<SetShadowOffset", "NN", CmdSetShadowOffset, true},
    {u"<SetFontBold", "N", CmdSetFontBold, true},
    {u"<SetFontItalic", "N", CmdSetFontItalic, true},
    {u"<LetKeyBuffer", "N", CmdLetKeyBuffer, false},
    {u"<LetMouseBuffer", "N", CmdLetMouseBuffer, false},
    {u"<CompNum", "NNN", CmdCompNum, true},
    {u"<GetTickCount", "N", CmdGetTickCount, true},
    {u"<PosInit>", "", CmdPosInit, true},
    {u"<PTO>", "", CmdPTO, true},
    {u"<BeginLoop", "III", CmdBeginLoop, true},
    {u"<EndLoop", "I", CmdEndLoop, true},
    {u"<InRect", "IIIII", CmdInRect, false},
    {u"<ChangeWindowSize", "II", CmdChangeWindowSize, true},
    {u"<DispEffect", "II", CmdDispEffect, false},
    {u"<StepText", "N", CmdStepText, true},
    {u"<SetCharSpace", "NN", CmdSetCharSpace, true},
    {u"<EnableMessageSkip", "N", CmdEnableMessageSkip, true},
    {u"<AutoPTO", "N", CmdAutoPTO, true},
    {u"<Image Show", "TN", CmdImageShow, true},
    {u"<DownToneD", "NNNN", CmdDownToneD, false},
    {u"<DownTone", "NNN", CmdDownTone, false},
    {u"<SetSelectPos", "NNN", CmdSetSelectPos, true},
    {u"<SpliteDownTone", "NNN", CmdSpliteDownTone, false},
    {u"<JumpAtClose", "N", CmdJumpAtClose, true},
    {u"<DisabledRightClick", "N", CmdDisabledRightClick, false},
    {u"<SetKinsoku", "TTN", CmdSetKinsoku, true},
}};

}  // namespace

std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

}  // namespace kobri
