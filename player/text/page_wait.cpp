#include "player/text/page_wait.h"

#include <string_view>

#include "platform/conversions.h"
#include "player/engine/commands.h"
#include "player/engine/player.h"
#include "player/graphics/image_commands.h"
#include "player/graphics/present.h"
#include "player/graphics/screen_copies.h"
#include "player/text/font_size.h"
#include "player/text/surface_text.h"
#include "player/text/text_output.h"

namespace kobri {

namespace {
constexpr double kMarkPoints = 16;
constexpr std::u16string_view kPageWaitMark = u"▼";
}  // namespace

void PageWait(Player& player) {
    TextState& t = player.text;
    Surface& fore = player.graphics.Fore;
    const Surface& tb = player.graphics.TextBuffer;
    player.input.KeyFlag = 0;

    // The mark is drawn on Fore only, so the next composed frame removes
    // it. Fore keeps its own bold and italic.
    fore.font.face = tb.font.face;
    SetSurfaceFontSize(fore, kMarkPoints);
    const double f = fore.font.points;

    // After a line that ended with "_" the position is still on that line:
    // the mark goes one line of its own font lower.
    fore.textY = tb.textY + t.ShadowOffsetY;
    if (!t.EndedWithLineFeed) SurfaceLineFeed(player, fore);
    fore.textX = t.TextRight - 1.5 * f + t.ShadowOffsetX;
    fore.textColorRef = t.ShadowColor;
    PrintText(player, fore, kPageWaitMark);

    fore.textY = tb.textY;
    if (!t.EndedWithLineFeed) SurfaceLineFeed(player, fore);
    fore.textX = t.TextRight - 1.5 * f;
    fore.textColorRef = tb.textColorRef;
    PrintText(player, fore, kPageWaitMark);
    PresentFore(player);

    if (player.input.SkipMode == 0)
        player.host().WaitUntil(WaitReason::PageWait, [&] { return player.input.KeyFlag != 0; });
    if (player.page.AutoPageTurn == 1) PageTurn(player);
}

void PageTurn(Player& player) {
    KeepPageForLookBack(player);
    ComposeEmptyPage(player);
    player.text.LocateX = player.text.TextLeft;
    player.text.LocateY = player.text.TextTop;
}

void CmdPTO(Player& player, const CommandArgs&) {
    PageTurn(player);
}

void CmdAutoPTO(Player& player, const CommandArgs& a) {
    player.page.AutoPageTurn = ToInt16(a.number[0]);
}

void CmdEnableMessageSkip(Player& player, const CommandArgs& a) {
    player.page.MessageSkipEnabled = ToInt16(a.number[0]);
}

}  // namespace kobri
