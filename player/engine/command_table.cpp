/*
 * Lists every script command as a keyword, a string of argument kinds and the handler that runs
 * it, and hands the list out in this order through CommandTable. The length of the kinds string is
 * the number of arguments the dispatcher reads from the line, each by its position. For example,
 * "<Image Draw" with "NNNNNN" gets six numbers in number[0] to number[5], and the eleven kinds of
 * "<SelectEX" fill all kMaxCommandArgs slots, alternating number[k] and text[k]. Kind "I" is read
 * as a number and then passed through ToInt16, as for "<BeginLoop" and "<InRect". Entries with
 * empty kinds read no argument, and their keyword already ends in ">".
 */
#include "player/engine/command_table.h"

#include <array>

#include "player/engine/commands.h"

namespace kobri {

namespace {

// Four keywords contain another one ("<SelectEX"/"<Select",
// "<PlaySEASync"/"<PlaySE", "<SetStringsWithDefault"/"<SetStrings",
// "<DownToneD"/"<DownTone") and work only because they come first.
constexpr std::array<CommandEntry, 66> kCommands{{
    {u"<File Change to", "TN", CmdFileChangeTo},
    {u"<Image Load", "T", CmdImageLoad},
    {u"<Splite Load", "T", CmdSpliteLoad},
    {u"<Image Draw", "NNNNNN", CmdImageDraw},
    {u"<Image Update", "N", CmdImageUpdate},
    {u"<SelectEX", "NTNTNTNTNTN", CmdSelectEX},
    {u"<Select", "NTNTNTNTNTN", CmdSelect},
    {u"<Jump to", "N", CmdJumpTo},
    {u"<Wait Keys>", "", CmdWaitKeys},
    {u"<Wait KeyIn>", "", CmdWaitKeyIn},
    {u"<Wait Mouse>", "", CmdWaitMouse},
    {u"<Save", "T", CmdSave},
    {u"<Load", "T", CmdLoad},
    {u"<PlayBGM", "T", CmdPlayBGM},
    {u"<PlaySEASync", "T", CmdPlaySEASync},
    {u"<PlaySE", "T", CmdPlaySE},
    {u"<SetStringsWithDefault", "NTTT", CmdSetStringsWithDefault},
    {u"<SetStrings", "NTT", CmdSetStrings},
    {u"<CompStr", "TTNN", CmdCompStr},
    {u"<AutoSetStr", "NT", CmdAutoSetStr},
    {u"<SetFlag", "NN", CmdSetFlag},
    {u"<JumpByFlag", "NNNN", CmdJumpByFlag},
    {u"<JumpByMouseBuffer", "NNN", CmdJumpByMouseBuffer},
    {u"<Locate", "NN", CmdLocate},
    {u"<SetTextArea", "NNNN", CmdSetTextArea},
    {u"<SetFontSize", "N", CmdSetFontSize},
    {u"<SetFontColor", "NNN", CmdSetFontColor},
    {u"<PutText", "T", CmdPutText},
    {u"<ClearBuffer>", "", CmdClearBuffer},
    {u"<ClearMouseBuffer>", "", CmdClearMouseBuffer},
    {u"<END>", "", CmdEnd},
    {u"<SetCaption", "T", CmdSetCaption},
    {u"<Hold", "N", CmdHold},
    {u"<Splite Draw", "NNNN", CmdSpliteDraw},
    {u"<CalcFlags", "TNN", CmdCalcFlags},
    {u"<CheckKeyBuffer", "NN", CmdCheckKeyBuffer},
    {u"<ClearKeyBuffer>", "", CmdClearKeyBuffer},
    {u"<ClearSpliteBuffer>", "", CmdClearSpliteBuffer},
    {u"<FontChange", "T", CmdFontChange},
    {u"<SetFontShadowColor", "NNN", CmdSetFontShadowColor},
    {u"<SetShadowOffset", "NN", CmdSetShadowOffset},
    {u"<SetFontBold", "N", CmdSetFontBold},
    {u"<SetFontItalic", "N", CmdSetFontItalic},
    {u"<LetKeyBuffer", "N", CmdLetKeyBuffer},
    {u"<LetMouseBuffer", "N", CmdLetMouseBuffer},
    {u"<CompNum", "NNN", CmdCompNum},
    {u"<GetTickCount", "N", CmdGetTickCount},
    {u"<PosInit>", "", CmdPosInit},
    {u"<PTO>", "", CmdPTO},
    {u"<BeginLoop", "III", CmdBeginLoop},
    {u"<EndLoop", "I", CmdEndLoop},
    {u"<InRect", "IIIII", CmdInRect},
    {u"<ChangeWindowSize", "II", CmdChangeWindowSize},
    {u"<DispEffect", "II", CmdDispEffect},
    {u"<StepText", "N", CmdStepText},
    {u"<SetCharSpace", "NN", CmdSetCharSpace},
    {u"<EnableMessageSkip", "N", CmdEnableMessageSkip},
    {u"<AutoPTO", "N", CmdAutoPTO},
    {u"<Image Show", "TN", CmdImageShow},
    {u"<DownToneD", "NNNN", CmdDownToneD},
    {u"<DownTone", "NNN", CmdDownTone},
    {u"<SetSelectPos", "NNN", CmdSetSelectPos},
    {u"<SpliteDownTone", "NNN", CmdSpliteDownTone},
    {u"<JumpAtClose", "N", CmdJumpAtClose},
    {u"<DisabledRightClick", "N", CmdDisabledRightClick},
    {u"<SetKinsoku", "TTN", CmdSetKinsoku},
}};

}  // namespace

// The span views the constexpr array itself, which has static storage, so it stays valid for the
// whole run and no entry is copied. The count in the array type is fixed at 66 and must grow with
// each entry added to the list.
std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

}  // namespace kobri
