// What reaches the screen: the engine hands the host only the part of Fore
// that changed, and the screen built from those parts alone is Fore at
// every wait (TestPlayer checks that on every run and ends a run where it
// is not as "screen-mismatch").
#include "player/graphics/present.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scripted_events.h"
#include "support/bmp_fixture.h"
#include "support/test_player.h"

namespace kobri {
namespace {

// The box the fixed font engine paints for one full-width or ASCII
// character printed at the record's position.
PixelRect PaintedBox(const PrintRecord& p) {
    const int h = static_cast<int>(std::lround(p.font.points * 4.0 / 3.0));
    const int w = p.text[0] >= 0x100 ? h : h / 2;
    return {static_cast<int>(std::llround(p.x)) + 1, static_cast<int>(std::llround(p.y)) + 1, w - 2,
            h - 2};
}

std::string Describe(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

struct Presents : ::testing::Test {
    testing::TestPlayer tp;
    // The regions handed over from the start of the line whose text is given.
    size_t from = 0;
    void RecordFrom(const std::u16string& line) {
        tp.host.onLine = [this, line](int, const std::u16string& l) {
            if (l == line) from = tp.host.presents().size();
        };
    }
    std::vector<PresentRecord> Recorded() const {
        return {tp.host.presents().begin() + static_cast<ptrdiff_t>(from),
                tp.host.presents().end()};
    }
    // The prints of text on a surface, in order.
    std::vector<PrintRecord> PrintsOf(const std::u16string& text, const Surface& on) const {
        std::vector<PrintRecord> found;
        for (const PrintRecord& p : tp.fonts.prints)
            if (p.text == text && p.target == on.view().pixels) found.push_back(p);
        return found;
    }
};

// Each typed character shows alone: its glyph and its shadow, no more.
// The line's own present adds nothing, and the mark shows mark-sized.
TEST_F(Presents, ATypedCharacterShowsItsGlyphAndTheMarkItsOwnSize) {
    RecordFrom(u"ab");
    // The frame is composed once before, so that the start's cleared
    // TextBuffer is on the screen already.
    ASSERT_EQ(
        tp.RunScriptText("<SetShadowOffset:2:2:>\n<Image Update:0:>\n<StepText:1:>\nab\n<END>"),
        "waiting");
    const Surface& tb = tp.player->graphics.TextBuffer;
    const Surface& fore = tp.player->graphics.Fore;
    const std::vector<PresentRecord> presents = Recorded();
    ASSERT_EQ(presents.size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        const std::u16string c(1, u"ab"[i]);
        const std::vector<PrintRecord> prints = PrintsOf(c, tb);  // shadow, then glyph
        ASSERT_EQ(prints.size(), 2u);
        const PixelRect glyph = BoundingBox(PaintedBox(prints[0]), PaintedBox(prints[1]));
        EXPECT_TRUE(presents[i].now);
        EXPECT_EQ(presents[i].region.bounds(), glyph)
            << "character " << i << ": " << Describe(presents[i].region.bounds());
    }
    EXPECT_TRUE(presents[2].region.empty());
    const std::vector<PrintRecord> marks = PrintsOf(u"▼", fore);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(presents[3].region.bounds(), BoundingBox(PaintedBox(marks[0]), PaintedBox(marks[1])));
    // A glyph-sized present is a small part of the screen.
    EXPECT_LT(presents[0].region.bounds().width * presents[0].region.bounds().height, 400);
}

// The next composed frame takes the mark away again: it copies the mark's
// place along with the new text, and nothing else of the screen.
TEST_F(Presents, TheNextFrameCopiesTheMarkAwayAndAPageTurnCopiesAll) {
    tp.host.Queue(ParseScriptedEvents("key 13\nkey 13\n"));
    RecordFrom(u"two");
    ASSERT_EQ(tp.RunScriptText("one\ntwo\n<PTO>\n<Wait Keys>\n<END>"), "waiting");
    const std::vector<PresentRecord> presents = Recorded();
    // The line, its mark, the page turn.
    ASSERT_EQ(presents.size(), 3u);
    const std::vector<PrintRecord> marks = PrintsOf(u"▼", tp.player->graphics.Fore);
    ASSERT_EQ(marks.size(), 4u);
    const PixelRect firstMark = BoundingBox(PaintedBox(marks[0]), PaintedBox(marks[1]));
    EXPECT_TRUE(presents[0].region.Covers(firstMark));
    EXPECT_LT(presents[0].region.bounds().height, 100);
    EXPECT_EQ(presents[2].region.bounds(), (PixelRect{0, 0, 640, 480}));
}

// A page cleared to a plain colour reaches Fore whole again and again,
// however much text and how many marks Fore showed before: after each page
// turn Fore is the empty page, pixel for pixel.
TEST_F(Presents, APlainPageTurnLeavesForeTheEmptyPageEveryTime) {
    tp.host.Queue(ParseScriptedEvents("key 13\nkey 13\nkey 13\nkey 13\n"));
    ASSERT_EQ(tp.RunScriptText("<SetShadowOffset:2:2:>\none\ntwo\n<PTO>\nthree, a longer line\n"
                               "four\n<PTO>\n<Wait Keys>\n<END>"),
              "waiting");
    const Surface& tb = tp.player->graphics.TextBuffer;
    const Surface& fore = tp.player->graphics.Fore;
    ASSERT_EQ(PrintsOf(u"▼", fore).size(), 8u);  // four marks, each with its shadow
    const Surface empty(tb.width(), tb.height(), tb.fillPixel());
    EXPECT_EQ(tb.pixels(), empty.pixels());
    EXPECT_EQ(fore.pixels(), empty.pixels());
    EXPECT_EQ(tp.host.presents().back().region.bounds(), fore.bounds());
}

// While the reader skips, the same regions are handed over in the same
// order, only for the next refresh instead of at once.
TEST_F(Presents, SkippingHandsOverTheSameRegionsForTheNextRefresh) {
    const std::string script =
        "<SetTextArea:0:0:120:640:>\nfirst line\n<Image Update:0:>\nsecond, longer line of "
        "text\nthird line to fill the page\nfourth\n<PTO>\n<END>";
    testing::TestPlayer reading;
    reading.host.Queue(ParseScriptedEvents("key 13\nkey 13\nkey 13\nkey 13\nkey 13\n"));
    size_t firstLine = 0;
    reading.host.onLine = [&](int, const std::u16string& line) {
        if (line == u"first line") firstLine = reading.host.presents().size();
    };
    ASSERT_EQ(reading.RunScriptText(script), "end");
    testing::TestPlayer skipping;
    skipping.player->input.SkipMode = 1;
    ASSERT_EQ(skipping.RunScriptText(script), "end");

    const std::vector<PresentRecord>& read = reading.host.presents();
    const std::vector<PresentRecord>& skipped = skipping.host.presents();
    ASSERT_EQ(read.size(), skipped.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const std::vector<PixelRect> a(read[i].region.rects().begin(),
                                       read[i].region.rects().end());
        const std::vector<PixelRect> b(skipped[i].region.rects().begin(),
                                       skipped[i].region.rects().end());
        EXPECT_EQ(a, b) << "present " << i;
        EXPECT_FALSE(skipped[i].now) << "present " << i;
    }
    // Reading, the text and what follows it shows at once.
    ASSERT_GT(firstLine, 0u);
    for (size_t i = firstLine; i < read.size(); ++i) EXPECT_TRUE(read[i].now) << "present " << i;
}

// Every routine that draws on Fore, played through a script: at each wait
// the screen built from the presented regions is Fore, pixel for pixel.
TEST(ScreenAtWaits, EveryWriterOfForeShowsWhatItDrew) {
    struct Case {
        const char* what;
        std::string script;
        std::string inputs;
        const char* end;
    } cases[] = {
        {"typing, a key during it, the page mark", "<StepText:1:>\nabcdefghij\nklm\n<END>",
         "@120 key 13\nkey 13\nkey 13\n", "end"},
        {"a page-full mark in a long line",
         "<SetTextArea:0:0:80:200:>\n" + std::string(60, 'x') + "\n<END>",
         "key 13\nkey 13\nkey 13\nkey 13\n", "end"},
        {"page turns and a line ending in _", "<AutoPTO:1:>\nabc_\ndef\n<PTO>\nghi\n<END>",
         "key 13\nkey 13\nkey 13\n", "end"},
        {"the on-screen menu, hovered, moved by keys and picked",
         "text\n<SetSelectPos:100:100:4:>\n<SelectEX:3:one:10001:two:10001:three:10001:::::>\n"
         "//10001\n"
         "<Wait Keys>\n<END>",
         "key 13\nmove 120 105\nmove 120 130\nkey 40\nkey 38\nkey 13\nkey 13\n", "end"},
        {"the list and text-entry dialogs over their backdrops",
         "text\n<Select:2:a:10001:b:10001:::::::>\n//10001\n<SetStrings:1:t:p:>\n<Wait Keys>\n"
         "<END>",
         "key 13\nchoose 2\nenter hello\nkey 13\n", "end"},
        {"pause and resume by Escape and the right button",
         "<Image Load:sky.bmp:>\n<Image Draw:0:0:640:480:0:0:>\n<Image Update:0:>\ntext\n<END>",
         "key 27\nkey 27\nrclick 5 5\nclick 5 5\nkey 13\n", "end"},
        {"the look-back while Ctrl is held", "<AutoPTO:1:>\nfirst page\nsecond page\n<END>",
         "key 13\nkeydown 17\nwait 100\nkeyup 17\nkey 13\n", "end"},
        {"shakes both ways",
         "text\n<DispEffect:0:0:>\n<DispEffect:0:1:>\n<DispEffect:1:0:>\n<Wait Keys>\n<END>",
         "key 13\nkey 13\n", "end"},
        {"every transition",
         "<Image Load:sky.bmp:>\n<Image Draw:0:0:640:480:0:0:>\n<Image Update:1:>\n"
         "<Image Update:2:>\n<Image Update:3:>\n<Image Update:4:>\n<Image Update:5:>\n"
         "<Image Update:6:>\n<Image Update:7:>\n<Image Update:8:>\n<Image Update:9:>\n"
         "<Image Update:10:>\n<Image Update:11:>\n<Image Update:12:>\n<Wait Keys>\n<END>",
         "key 13\n", "end"},
        {"tone-down shown through a transition",
         "<Image Load:sky.bmp:>\ntext\n<DownToneD:0:0:0:3:>\n<Wait Keys>\n<END>",
         "key 13\nkey 13\n", "end"},
        {"a smaller window, then full screen and back",
         "text\n<ChangeWindowSize:320:240:>\nmore\n<Wait Keys>\n<END>",
         "key 13\nkey 13 alt\nkey 13\nkey 13 alt\nkey 13\n", "end"},
        {"the exit bar", "text\n<END>", "move 10 5\nmove 10 300\nkey 13\n", "end"},
        {"an error dialog in the middle of a page", "text\n<SetFlag:200:1:>\nmore\n<END>",
         "key 13\nanswer Ignore\nkey 13\n", "end"},
    };
    for (const Case& c : cases) {
        testing::TestPlayer tp;
        tp.game.Write("sky.bmp",
                      testing::Bmp24File(640, 480, std::vector<uint32_t>(640 * 480, 0xFF336699)));
        tp.host.Queue(ParseScriptedEvents(c.inputs));
        EXPECT_EQ(tp.RunScriptText(c.script), c.end) << c.what << ": " << tp.outcome.message;
    }
}

// A restored state and a new host are shown whole.
TEST(ScreenAtWaits, ARestoredStateIsHandedOverWhole) {
    testing::TestPlayer tp;
    tp.host.Queue(ParseScriptedEvents("key 13\n"));
    ASSERT_EQ(tp.RunScriptText("first\nsecond\n<END>"), "waiting");
    testing::TestPlayer other;
    ASSERT_EQ(other.RunScriptText("<Image Update:0:>\n<ChangeWindowSize:200:100:>\nx\n<END>"),
              "waiting");
    tp.player->Restore(other.player->Snapshot());
    const PresentRecord& last = tp.host.presents().back();
    EXPECT_FALSE(last.now);
    EXPECT_EQ(last.region.bounds(), (PixelRect{0, 0, 200, 100}));
    const PixelView shown = tp.host.shown();
    const PixelView fore = tp.player->graphics.Fore.view();
    ASSERT_EQ(shown.width, 200);
    for (int y = 0; y < fore.height; ++y)
        ASSERT_TRUE(std::equal(fore.Row(y), fore.Row(y) + fore.width, shown.Row(y))) << y;
}

}  // namespace
}  // namespace kobri
