/*
 * Script commands that set the text area, the start position, character and line spacing,
 * typewriter mode and the window caption, and that clear the buffers. Each one reads its values
 * from CommandArgs and writes them to TextState, to TextBuffer's text position or to the host. A
 * position set here takes effect only when OutputText next runs.
 */
#include "player/text/text_commands.h"

#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/shutdown.h"
#include "player/graphics/image_commands.h"
#include "player/text/text_output.h"

namespace kobri {

void SetTextArea(Player& player, double top, double left, double bottom, double right) {
    TextState& t = player.text;
    t.TextTop = top;
    t.TextLeft = left;
    t.TextBottom = bottom;
    t.TextRight = right;
    // The four values are stored before they are checked, so an empty area such as top 100 and
    // bottom 100 stays in effect if the reader goes on.
    if (top >= bottom || left >= right) {
        MessageRequest request;
        request.text = u"無効な値が設定されました。続行しますか？";
        request.title = u"Marfel Text Novel Viewer KOBRI";
        request.buttons = MessageButtons::YesNo;
        request.icon = MessageIcon::Stop;
        request.defaultAnswer = MessageAnswer::No;
        // Any answer other than Yes, including a dialog that is closed, ends the program.
        if (player.host().ShowMessage(request) != MessageAnswer::Yes)
            EndProgram(player, EndReason::End);
    }
    PosInit(player);
}

void PosInit(Player& player) {
    player.graphics.TextBuffer.textY = player.text.TextTop;
    // With x parked at the right edge, OutputText's first character fails the wrap test and is
    // moved back to TextLeft.
    player.graphics.TextBuffer.textX = player.text.TextRight;
}

void CmdSetTextArea(Player& player, const CommandArgs& a) {
    SetTextArea(player, a.number[0], a.number[1], a.number[2], a.number[3]);
}

void CmdPosInit(Player& player, const CommandArgs&) {
    PosInit(player);
}

void CmdLocate(Player& player, const CommandArgs& a) {
    // -1 means no pending position. OutputText uses the values once and then resets them to -1.
    player.text.LocateX = a.number[0];
    player.text.LocateY = a.number[1];
}

void CmdSetCharSpace(Player& player, const CommandArgs& a) {
    // Both conversions happen before either value changes.
    const int16_t charSpace = ToInt16(a.number[0]);
    const int16_t lineSpace = ToInt16(a.number[1]);
    player.text.CharSpace = charSpace;
    player.text.LineSpace = lineSpace;
}

void CmdStepText(Player& player, const CommandArgs& a) {
    // Only exactly 1 turns typewriter mode on; 2 or 0.5 turns it off.
    player.text.StepTextMode = a.number[0] == 1;
}

// Draws into TextBuffer only; the text shows with the next composed frame.
void CmdPutText(Player& player, const CommandArgs& a) {
    player.text.StepThisLine = false;
    OutputText(player, a.text[0]);
}

void CmdClearBuffer(Player& player, const CommandArgs&) {
    ClearBuffers(player);
}

void CmdSetCaption(Player& player, const CommandArgs& a) {
    player.graphics.caption = a.text[0];
    // The caption is also kept in the graphics state, not just shown by the host.
    player.host().SetCaption(a.text[0]);
}

}  // namespace kobri
