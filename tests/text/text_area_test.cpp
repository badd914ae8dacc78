// <SetTextArea and its question about an invalid area.
#include <gtest/gtest.h>

#include "platform/captions.h"
#include "text_test_support.h"

namespace kobri::texttest {
namespace {

// Each case uses a fresh player whose invalid area triggers exactly one question. Answering Yes
// lets the script go on, so the later <SetCaption line sets "after". Answering No stops it before
// that line, so the caption stays as it was at load. Either way the run reports "end".
TEST(TextArea, InvalidAreaAsksWhetherToGoOn) {
    struct Case {
        const char* area;
        MessageAnswer answer;
        const char16_t* caption;  // set by the line after, if it runs
    } cases[] = {
        {"100:0:50:640", MessageAnswer::Yes, u"after"},
        {"100:0:50:640", MessageAnswer::No, kGameWindowCaptionAtLoad},
        {"0:640:480:640", MessageAnswer::No, kGameWindowCaptionAtLoad},  // left = right too
    };
    for (const Case& c : cases) {
        testing::TestPlayer fresh;
        fresh.host.QueueAnswer(c.answer);
        EXPECT_EQ(
            RunWithEnd(fresh, std::string("<SetTextArea:") + c.area + ":>\n<SetCaption:after:>"),
            "end");
        // Exactly one question is asked whatever the answer. The area string tags any failure, so
        // the failing case can be told apart.
        ASSERT_EQ(fresh.host.messages().size(), 1u) << c.area;
        EXPECT_EQ(fresh.host.messages()[0].text, u"無効な値が設定されました。続行しますか？");
        EXPECT_EQ(fresh.host.messages()[0].title, u"Marfel Text Novel Viewer KOBRI");
        EXPECT_EQ(fresh.host.caption(), c.caption) << c.area;
    }
}

// Yes stores the edges as given, even with bottom 50 above top 100. The text position is parked
// with x at the given right edge (640) and y at the given top (100).
TEST(TextArea, YesKeepsTheInvalidAreaAndParksThePosition) {
    testing::TestPlayer tp;
    tp.host.QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(RunWithEnd(tp, "<SetTextArea:100:0:50:640:>"), "end");
    const TextState& t = tp.player->text;
    EXPECT_EQ(t.TextTop, 100);
    EXPECT_EQ(t.TextBottom, 50);
    EXPECT_EQ(tp.player->graphics.TextBuffer.textX, 640);
    EXPECT_EQ(tp.player->graphics.TextBuffer.textY, 100);
}

// Top 10 lies above bottom 300 and left 20 before right 400, so no answer is queued and none is
// needed.
TEST(TextArea, ValidAreaAsksNothing) {
    testing::TestPlayer tp;
    EXPECT_EQ(RunWithEnd(tp, "<SetTextArea:10:20:300:400:>"), "end");
    EXPECT_TRUE(tp.host.messages().empty());
    EXPECT_EQ(tp.player->text.TextLeft, 20);
    EXPECT_EQ(tp.player->text.TextRight, 400);
}

}  // namespace
}  // namespace kobri::texttest
