// The font, colour and shadow settings of the story text.
#include "player/text/font_commands.h"

#include <algorithm>

#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/text/font_size.h"

namespace kobri {

uint32_t ScriptColorRef(double red, double green, double blue) {
    // All three conversions come first, so a failing one changes nothing.
    const int r = ToInt16(red), g = ToInt16(green), b = ToInt16(blue);
    auto component = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    // Each component takes one byte, red lowest; ScriptColorRef(300, 128, -5) clamps to 255, 128
    // and 0 and gives 0x000080FF.
    return component(r) | (component(g) << 8) | (component(b) << 16);
}

void CmdFontChange(Player& player, const CommandArgs& a) {
    // The face name is stored as given, with no check that such a font exists.
    player.graphics.TextBuffer.font.face = a.text[0];
}

void CmdSetFontSize(Player& player, const CommandArgs& a) {
    // SetSurfaceFontSize throws on a size it refuses and then keeps the old size.
    SetSurfaceFontSize(player.graphics.TextBuffer, a.number[0]);
}

void CmdSetFontBold(Player& player, const CommandArgs& a) {
    // Only exactly 1 turns bold on; 2 or 0.5 turn it off.
    player.graphics.TextBuffer.font.bold = a.number[0] == 1;
}

void CmdSetFontItalic(Player& player, const CommandArgs& a) {
    player.graphics.TextBuffer.font.italic = a.number[0] == 1;
}

void CmdSetFontColor(Player& player, const CommandArgs& a) {
    // The text colour lives on TextBuffer, while the shadow colour below is kept in the text
    // state.
    player.graphics.TextBuffer.textColorRef = ScriptColorRef(a.number[0], a.number[1], a.number[2]);
}

void CmdSetFontShadowColor(Player& player, const CommandArgs& a) {
    player.text.ShadowColor = ScriptColorRef(a.number[0], a.number[1], a.number[2]);
}

void CmdSetShadowOffset(Player& player, const CommandArgs& a) {
    // Both offsets are stored as given, with no rounding or range check here.
    player.text.ShadowOffsetX = a.number[0];
    player.text.ShadowOffsetY = a.number[1];
}

}  // namespace kobri
