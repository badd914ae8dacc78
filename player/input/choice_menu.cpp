#include "player/input/choice_menu.h"

#include "platform/conversions.h"
#include "platform/script_error.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/engine/script_store.h"
#include "player/graphics/present.h"
#include "player/input/darkening.h"
#include "player/input/reader_controls.h"
#include "player/text/font_size.h"
#include "player/text/surface_text.h"

namespace kobri {

namespace {

constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr uint32_t kIdleEntryColorRef = 0xC0C0C0;  // RGB(192, 192, 192)

// Fore takes the story text's face, size and bold (not its slant); returns
// the size Fore then reports.
double SetUpMenuFont(Player& player) {
    Surface& fore = player.graphics.Fore;
    const Surface& tb = player.graphics.TextBuffer;
    fore.font.face = tb.font.face;
    SetSurfaceFontSize(fore, tb.font.points);
    fore.font.bold = tb.font.bold;
    return fore.font.points;
}

}  // namespace

MenuEntries ReadMenuEntries(const CommandArgs& a) {
    MenuEntries e;
    e.count = a.number[0];
    for (int i = 0; i < 5; ++i) {
        e.texts[i] = a.text[1 + 2 * i];
        e.targets[i] = a.number[2 + 2 * i];
    }
    return e;
}

void DrawMenu(Player& player) {
    Surface& fore = player.graphics.Fore;
    const ChoiceState& c = player.choice;
    const TextState& t = player.text;
    const int32_t keptX = ToInt32(fore.textX);
    const int32_t keptY = ToInt32(fore.textY);
    const double f = SetUpMenuFont(player);
    for (int i = 0; i < c.ChoiceCount; ++i) {
        const double top = c.SelectY + i * (f + 2 + c.SelectGap);
        fore.textX = c.SelectX + t.ShadowOffsetX;
        fore.textY = top + t.ShadowOffsetY;
        fore.textColorRef = t.ShadowColor;
        PrintText(player, fore, c.ChoiceTexts[i]);
        fore.textX = c.SelectX;
        fore.textY = top;
        fore.textColorRef =
            i == c.ChoiceIndex ? player.graphics.TextBuffer.textColorRef : kIdleEntryColorRef;
        PrintText(player, fore, c.ChoiceTexts[i]);
    }
    fore.textX = keptX;
    fore.textY = keptY;
    RepaintFore(player);
}

void MenuHover(Player& player, double y) {
    ChoiceState& c = player.choice;
    const double f = SetUpMenuFont(player);
    const double mouseY = player.input.MouseY;
    const int32_t rowHeight = ToInt32(f + 2 + c.SelectGap);
    if (rowHeight == 0) throw ScriptError::DivisionByZero();
    // Whole-number division, truncated towards 0.
    int32_t row = ToInt32(mouseY - c.SelectY) / rowHeight;
    if (mouseY <= c.SelectY || row >= c.ChoiceCount || row < 0) row = -1;
    if (row != c.ChoiceIndex || y == 0) {
        c.ChoiceIndex = static_cast<int16_t>(row);
        DrawMenu(player);
    }
}

void MenuKey(Player& player, int virtualKey) {
    ChoiceState& c = player.choice;
    if (virtualKey == kDown) {
        c.ChoiceIndex = static_cast<int16_t>(c.ChoiceIndex + 1);
    } else if (virtualKey == kUp) {
        c.ChoiceIndex = static_cast<int16_t>(c.ChoiceIndex - 1);
        if (c.ChoiceIndex < 0) c.ChoiceIndex = 0;
    }
    if (c.ChoiceIndex > c.ChoiceCount - 1) c.ChoiceIndex = static_cast<int16_t>(c.ChoiceCount - 1);
    DrawMenu(player);
    if (virtualKey == kEnter && c.ChoiceIndex != -1) c.ChoiceActive = 0;
}

void CmdSelectEX(Player& player, const CommandArgs& a) {
    ChoiceState& c = player.choice;
    MenuEntries entries = ReadMenuEntries(a);
    const uint8_t count = ToUInt8(entries.count);
    // A menu without entries could never be answered, and one with more
    // than six would draw texts that do not exist.
    if (count < 1) throw ScriptError(ErrorKind::InvalidValue, "選択肢の数が無効です。");
    if (count > entries.texts.size()) throw ScriptError::IndexOutOfRange();

    Surface& fore = player.graphics.Fore;
    DarkenSurface(fore);
    PresentFore(player);
    c.ChoiceCount = count;
    for (size_t i = 0; i < 5; ++i) c.ChoiceTexts[i] = entries.texts[i];
    c.ChoiceActive = -1;
    c.ChoiceIndex = -1;
    // As if the mouse had moved to the top-left corner: every entry is
    // drawn, none highlighted while the menu starts below the top edge.
    MouseMoveSteps(player, 0, 0);

    // Hover, the arrow keys, a left press or a close of the window end it.
    player.host().WaitUntil(WaitReason::Menu, [&] { return c.ChoiceActive == 0; });
    player.host().YieldOnce();

    // A pick always has an entry (a close of the window picks entry 1).
    if (c.ChoiceIndex < 0 || c.ChoiceIndex >= static_cast<int>(entries.targets.size()))
        throw ScriptError::IndexOutOfRange();
    if (c.ChoiceOverride != 0) {
        entries.targets[c.ChoiceIndex] = c.ChoiceOverride;
        c.ChoiceOverride = 0;
    }
    JumpTo(player, entries.targets[c.ChoiceIndex]);
}

}  // namespace kobri
