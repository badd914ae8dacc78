#include "player/text/text_output.h"

#include <string_view>

#include "platform/conversions.h"
#include "player/engine/player.h"
#include "player/engine/variables.h"
#include "player/graphics/image_commands.h"
#include "player/graphics/screen_copies.h"
#include "player/input/waits.h"
#include "player/text/font_size.h"
#include "player/text/frame_wait.h"
#include "player/text/kinsoku.h"
#include "player/text/page_wait.h"
#include "player/text/surface_text.h"

namespace kobri {

namespace {

constexpr int kTypewriterFrameMs = 50;
// The page-full mark is always drawn at this size, whatever the text's.
constexpr double kMarkPoints = 16;
constexpr std::u16string_view kPageFullMark = u"▽";

// TextBusy goes back to false however the output ends, so that a failed
// output never leaves the reader's controls thinking text is running.
struct TextBusyScope {
    explicit TextBusyScope(TextState& t) : text(t) { text.TextBusy = true; }
    ~TextBusyScope() { text.TextBusy = false; }
    TextState& text;
};

void OutputLineFeed(Player& player) {
    SurfaceLineFeed(player, player.graphics.TextBuffer);
    player.graphics.TextBuffer.textY += player.text.LineSpace;
}

// The wait when the page is full in the middle of a text: a small mark on
// TextBuffer, a key or click, then the next page.
void PageFullWait(Player& player) {
    TextState& t = player.text;
    Surface& tb = player.graphics.TextBuffer;
    KeepPageForLookBack(player);
    PresentComposedFrame(player);

    const int32_t textPoints = ToInt32(tb.font.points);
    const uint32_t textColor = tb.textColorRef;
    tb.textColorRef = t.ShadowColor;
    SetSurfaceFontSize(tb, kMarkPoints);
    const double f = tb.font.points;
    tb.textX = t.TextRight - f - 5 + t.ShadowOffsetX;
    tb.textY = t.TextBottom - f - 5 + t.ShadowOffsetY;
    PrintText(player, tb, kPageFullMark);
    tb.textColorRef = textColor;
    tb.textX = t.TextRight - f - 5;
    tb.textY = t.TextBottom - f - 5;
    PrintText(player, tb, kPageFullMark);
    PresentComposedFrame(player);

    t.TextBusy = false;
    WaitKeys(player, WaitReason::PageWait);
    t.TextBusy = true;
    t.StepAllowed = true;
    // The text goes on in whole points: 14.25 comes back as 14.
    SetSurfaceFontSize(tb, textPoints);
    ClearPage(player);
}

// The shadow at the unrounded position plus the offset, then the character
// in the text colour at the position rounded to whole pixels.
void DrawCharacter(Player& player, char16_t c) {
    TextState& t = player.text;
    Surface& tb = player.graphics.TextBuffer;
    const std::u16string_view glyph(&c, 1);
    const int16_t sx = ToInt16(tb.textX);
    const int16_t sy = ToInt16(tb.textY);
    const uint32_t textColor = tb.textColorRef;
    tb.textX += t.ShadowOffsetX;
    tb.textY += t.ShadowOffsetY;
    tb.textColorRef = t.ShadowColor;
    PrintText(player, tb, glyph);
    tb.textX = sx;
    tb.textY = sy;
    tb.textColorRef = textColor;
    PrintText(player, tb, glyph);
    tb.textX += t.CharSpace;
}

// The character at position (from 1) of the text, or the empty string past
// its end.
std::u16string_view CharacterAt(const std::u16string& text, size_t position) {
    if (position < 1 || position > text.size()) return {};
    return std::u16string_view(text).substr(position - 1, 1);
}

}  // namespace

void ComposeEmptyPage(Player& player) {
    GraphicsState& g = player.graphics;
    g.TextBuffer.Clear();
    const ImageDrawRecord& image = g.imageDrawRecord;
    DrawImageRect(player, image.SourceLeft, image.SourceTop, image.SourceRight, image.SourceBottom,
                  image.DestLeft, image.DestTop);
    const SpliteDrawRecord& sprite = g.spliteDrawRecord;
    DrawSprite(player, sprite.DestLeft, sprite.DestTop, sprite.Width, sprite.Height);
    PresentComposedFrame(player);
}

void ClearPage(Player& player) {
    ComposeEmptyPage(player);
    player.graphics.TextBuffer.textX = player.text.TextLeft;
    player.graphics.TextBuffer.textY = player.text.TextTop;
}

void OutputText(Player& player, const std::u16string& rawText) {
    TextState& t = player.text;
    Surface& tb = player.graphics.TextBuffer;
    TextBusyScope busy(t);
    t.StepAllowed = true;

    // The "_" is looked for before variables are replaced, so a variable
    // that ends in "_" does not join lines.
    std::u16string_view written(rawText);
    const bool endsWithLineFeed = written.empty() || written.back() != u'_';
    if (!endsWithLineFeed) written.remove_suffix(1);

    // After a line that ended normally the position is parked at the right
    // edge: the first character then passes through the wrap test, which
    // brings it back to TextLeft without another line feed.
    if (t.LocateX == -1 && t.EndedWithLineFeed)
        tb.textX = t.TextRight;
    else if (t.LocateX >= 0)
        tb.textX = t.LocateX;
    if (t.LocateY != -1) tb.textY = t.LocateY;

    const std::u16string text = ExpandVariables(player, std::u16string(written));
    t.LocateX = -1;
    t.LocateY = -1;

    if (tb.textY >= t.TextBottom - 2 * tb.font.points) {
        KeepPageForLookBack(player);
        ClearPage(player);
    }

    bool wrapped = false;
    const size_t n = text.size();
    for (size_t i = 1; i <= n; ++i) {
        const char16_t c = text[i - 1];
        // Read for every character: the page-full wait changes the size.
        const double fontSize = tb.font.points;
        double& x = tb.textX;

        if (x >= t.TextRight - 3 * (fontSize + t.CharSpace) && i < n &&
            InSetText(t.NoLineEndChars, CharacterAt(text, i)))
            x = t.TextRight;
        if (t.KinsokuLookAhead && x >= t.TextRight - 3 * (fontSize + t.CharSpace + 2) + 2 &&
            i < n && InSetText(t.HangingChars, CharacterAt(text, i + 2)) &&
            InSetText(t.HangingChars, CharacterAt(text, i + 3)))
            x = t.TextRight;

        if (x >= t.TextRight - fontSize) {
            // A hanging character stays where it is, past the edge.
            if (!InSetExact(t.HangingChars, c)) {
                if (wrapped) OutputLineFeed(player);
                if (x >= t.TextRight - fontSize && !t.EndedWithLineFeed) OutputLineFeed(player);
                // Text never stands on the area's top line after a wrap.
                if (tb.textY == t.TextTop) OutputLineFeed(player);
                x = t.TextLeft;
                wrapped = true;
            }
            if (tb.textY >= t.TextBottom - 2 * fontSize) PageFullWait(player);
        }

        // Drawing a character changes none of these; the clock is read only
        // for a character that is typed.
        const bool typed = player.input.SkipMode == 0 && t.StepThisLine && t.StepAllowed;
        const uint32_t startTick = typed ? player.TickCount() : 0;
        DrawCharacter(player, c);
        if (typed) {
            PresentComposedFrame(player);
            FrameWait(player, startTick, kTypewriterFrameMs);
        }
    }

    if (endsWithLineFeed) {
        OutputLineFeed(player);
        tb.textX = t.TextLeft;
        t.EndedWithLineFeed = true;
    } else {
        t.EndedWithLineFeed = false;
    }
}

void OutputPlainTextLine(Player& player, const std::u16string& line) {
    TextState& t = player.text;
    {
        // Typewriter output is for this line only, also when it fails.
        struct StepScope {
            explicit StepScope(TextState& s) : text(s) { text.StepThisLine = text.StepTextMode; }
            ~StepScope() { text.StepThisLine = false; }
            TextState& text;
        } step(t);
        OutputText(player, line);
    }
    PresentComposedFrame(player);
    PageWait(player);
}

}  // namespace kobri
