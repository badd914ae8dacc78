#include "player/graphics/transitions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "graphics/frame_recorder.h"
#include "graphics/graphics_fixture.h"
#include "player/engine/player.h"
#include "player/graphics/interlace_reveal.h"
#include "player/graphics/random_sequence.h"

namespace kobri {
namespace {

using testing::Coded;
using testing::FrameRecorder;
using testing::Px;
using testing::SamePixels;

// Every pixel different and none black, so a block copied to the wrong
// place or a stray black line shows.
uint32_t NewPixel(int x, int y) {
    return Px(Coded(x, y) | 0x800000);
}
// The old screen: flat blue with a light grid every 32 pixels.
uint32_t OldPixel(int x, int y) {
    return Px(x % 32 == 0 || y % 32 == 0 ? 0xC0C0C0 : 0x2040A0);
}

Surface Picture(int w, int h, uint32_t (*pixel)(int, int)) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetPixel(x, y, pixel(x, y));
    return s;
}

class Transitions : public testing::GraphicsTest {
  protected:
    // Old picture on the screen, new one composed, the random sequence at its
    // fixed start: every run of a kind starts from the same state.
    void Prepare() {
        G().Fore = Picture(640, 480, OldPixel);
        G().TextBuffer = Picture(640, 480, NewPixel);
        G().random = RandomSequence{};
    }
};

struct KindCase {
    int kind;
    int frames;
    int64_t virtualMs;  // frames x FrameWait's sleep for T at 648 x 488
    int yields;         // two per "yield, present" frame, one per "present" frame
};

// FrameWait sleeps T x 640/648 x 480/488 rounded: 50 -> 49, 35 -> 34,
// 80 -> 78, 20 -> 19, 15 -> 15.
constexpr KindCase kKinds[] = {
    {1, 9, 9 * 49, 18},      {2, 72, 72 * 15, 144},          {3, 17, 17 * 34, 34},
    {4, 5, 5 * 78, 10},      {5, 44 + 45, 89 * 19, 44 + 90}, {6, 44 + 46, 90 * 19, 44 + 92},
    {7, 143, 143 * 19, 143}, {8, 17, 17 * 49, 34},           {9, 17, 17 * 49, 34},
    {10, 13, 13 * 49, 26},   {11, 13, 13 * 49, 26},
};

TEST_F(Transitions, EachKindPacesItsFramesAndEndsOnTheComposedFrame) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Prepare();
        FrameRecorder rec(tp.host, P());
        RunTransition(P(), c.kind);

        EXPECT_EQ(static_cast<int>(rec.frames.size()), c.frames);
        EXPECT_EQ(rec.Elapsed(), c.virtualMs);
        EXPECT_EQ(rec.Yields(), c.yields);
        for (const auto& f : rec.frames) EXPECT_EQ(f.effectBusy, 1);
        EXPECT_EQ(P().input.EffectBusy, 0);
        // At 648 x 488 every kind ends with the whole composed frame shown.
        EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));
        // The frames differ from one another: the picture is built up
        // piece by piece, not shown at once.
        EXPECT_NE(rec.frames.front().checksum, rec.frames.back().checksum);
    }
}

TEST_F(Transitions, TheSecondPhaseOfTheWipesStartsFromBlack) {
    // After the first phase of kinds 5 and 6 the old screen is gone: every
    // pixel black.
    for (const auto& [kind, firstPhase] : {std::pair{5, 44}, std::pair{6, 44}}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Prepare();
        FrameRecorder rec(tp.host, P());
        bool allBlack = false;
        rec.afterFrame = [&] {
            if (rec.frames.size() == static_cast<size_t>(firstPhase))
                allBlack = SamePixels(G().Fore, Surface(640, 480));
        };
        RunTransition(P(), kind);
        EXPECT_TRUE(allBlack);
    }
}

TEST_F(Transitions, SkipModeAndUnknownKindsDrawNoFrames) {
    Prepare();
    P().input.SkipMode = 1;
    FrameRecorder rec(tp.host, P());
    const size_t before = tp.host.presents().size();
    Run(u"<Image Update:7:>");
    // One frame without the effect, handed over for the next refresh as
    // everything is while the reader skips.
    ASSERT_EQ(tp.host.presents().size(), before + 1);
    EXPECT_FALSE(tp.host.presents().back().now);
    EXPECT_EQ(rec.Elapsed(), 0);
    EXPECT_TRUE(SamePixels(G().Fore, G().TextBuffer));

    P().input.SkipMode = 0;
    Prepare();
    const Surface old = G().Fore;
    for (const char16_t* line : {u"<Image Update:12:>", u"<Image Update:1.5:>"}) Run(line);
    EXPECT_TRUE(rec.frames.empty());
    EXPECT_EQ(rec.Elapsed(), 0);
    EXPECT_TRUE(SamePixels(G().Fore, old));
    EXPECT_EQ(P().input.EffectBusy, 0);
}

TEST_F(Transitions, RaggedEdgesRepeatFromRunToRunButTheSequenceRunsOn) {
    // A fresh player draws exactly the edges this one drew...
    auto checksums = [](testing::TestPlayer& t, Surface old, Surface composed) {
        ChangeWindowSize(*t.player, 640, 480);
        t.player->graphics.Fore = std::move(old);
        t.player->graphics.TextBuffer = std::move(composed);
        FrameRecorder rec(t.host, *t.player);
        RunTransition(*t.player, 7);
        std::vector<uint64_t> sums;
        for (const auto& f : rec.frames) sums.push_back(f.checksum);
        return sums;
    };
    const Surface old = Picture(640, 480, OldPixel), composed = Picture(640, 480, NewPixel);
    testing::TestPlayer other;
    const auto first = checksums(tp, old, composed);
    EXPECT_EQ(checksums(other, old, composed), first);
    // ...while a second run in the same player goes on with the sequence.
    EXPECT_NE(checksums(tp, old, composed), first);
}

// The rows (or columns) of TextBuffer each frame of a cascade copies,
// watched by blanking Fore after every frame: the strip of band j in frame k
// is max(c_k - j, 0) deep and only drawn when no deeper than extent / 16.
void ExpectCascade(Player& p, testing::TestPlayer& tp, int kind, const std::vector<int>& c,
                   bool rows) {
    GraphicsState& g = p.graphics;
    g.TextBuffer.Fill(Px(0xFFFFFF));
    g.Fore.Fill(Px(0));
    const double extent = rows ? g.ScreenHeight : g.ScreenWidth;
    const int limit = rows ? g.Fore.height() : g.Fore.width();
    FrameRecorder rec(tp.host, p);
    rec.afterFrame = [&] {
        const int k = static_cast<int>(rec.frames.size()) - 1;
        std::vector<bool> expected(limit, false);
        for (int j = 0; 16 * j <= extent; ++j) {
            const int depth = std::max(c[k] - j, 0);
            if (depth > extent / 16) continue;
            for (int i = 16 * j; i < 16 * j + depth && i < limit; ++i) expected[i] = true;
        }
        std::vector<bool> drawn(limit);
        for (int i = 0; i < limit; ++i)
            drawn[i] = (rows ? g.Fore.GetPixel(3, i) : g.Fore.GetPixel(i, 3)) == Px(0xFFFFFF);
        EXPECT_EQ(drawn, expected) << "frame " << k;
        g.Fore.Fill(Px(0));
    };
    RunTransition(p, kind);
    EXPECT_EQ(rec.frames.size(), c.size());
}

TEST_F(Transitions, CascadeStripsFollowTheirDepthSequence) {
    ExpectCascade(P(), tp, 8, {0, 3, 6, 9, 12, 15, 17, 20, 23, 26, 29, 32, 35, 38, 41, 44, 46},
                  true);
    ExpectCascade(P(), tp, 9, {0, 4, 7, 11, 14, 18, 21, 25, 28, 32, 35, 39, 42, 46, 49, 53, 56},
                  false);
}

TEST_F(Transitions, CascadesOnASmallLogicalScreenLeaveTheLastRowsOfEachBand) {
    // Below 256 pixels the strips never reach 16: at 248 the depths are
    // 2k (32 at the end), so even bands stop at 14 rows, odd ones at 15.
    const struct {
        int kind;
        int16_t width, height;
        bool rows;
    } cases[] = {{8, 320, 240, true}, {9, 240, 320, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ChangeWindowSize(P(), c.width, c.height);
        G().Fore.Fill(Px(0));
        G().TextBuffer.Fill(Px(0xFFFFFF));
        RunTransition(P(), c.kind);
        for (int i = 0; i < 240; ++i) {
            const bool missed = i % 16 == 15 || i % 32 == 14;
            const uint32_t pixel = c.rows ? G().Fore.GetPixel(100, i) : G().Fore.GetPixel(i, 100);
            EXPECT_EQ(pixel, missed ? Px(0) : Px(0xFFFFFF)) << "line " << i;
        }
    }
}

TEST_F(Transitions, InterlaceRevealCopiesAnySurfaceInNinePasses) {
    // The pause views reveal the bare background picture, which has its own
    // size: rows beyond it keep what the screen showed.
    G().Fore = Picture(640, 480, OldPixel);
    G().SavedImage = Picture(320, 200, NewPixel);
    FrameRecorder rec(tp.host, P());
    std::vector<int> revealedRowsOfBand;
    rec.afterFrame = [&] {
        int n = 0;
        for (int y = 8; y < 16; ++y) n += G().Fore.GetPixel(5, y) == NewPixel(5, y);
        revealedRowsOfBand.push_back(n);
    };
    InterlaceReveal(P(), G().SavedImage, 25);
    EXPECT_EQ(revealedRowsOfBand, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
    EXPECT_EQ(rec.Elapsed(), 9 * 24);
    EXPECT_EQ(G().Fore.GetPixel(319, 199), NewPixel(319, 199));
    EXPECT_EQ(G().Fore.GetPixel(320, 199), OldPixel(320, 199));
    EXPECT_EQ(G().Fore.GetPixel(0, 200), OldPixel(0, 200));
    EXPECT_EQ(P().input.EffectBusy, 0);
}

TEST_F(Transitions, KeysAndClicksDuringAnEffectAreIgnored) {
    Prepare();
    for (int64_t at : {100, 300}) {
        ScriptedEvent click;
        click.kind = ScriptedEvent::Kind::Click;
        click.at = at;
        click.x = 50;
        click.y = 60;
        tp.host.Queue(click);
        ScriptedEvent key;
        key.kind = ScriptedEvent::Kind::Key;
        key.at = at + 50;
        key.virtualKey = 13;
        tp.host.Queue(key);
    }
    Run(u"<Image Update:2:>");
    Run(u"<DispEffect:0:0:>");
    EXPECT_EQ(tp.host.pendingEvents(), 0u);
    EXPECT_EQ(P().input.KeyFlag, 0);
    EXPECT_EQ(P().input.KeyCode, 0);
    EXPECT_EQ(P().input.MouseButton, 0);
    EXPECT_EQ(P().input.MouseX, 50);  // the position is still followed
    EXPECT_TRUE(P().text.StepAllowed);
}

TEST_F(Transitions, AScriptErrorInsideAnEffectReleasesTheInput) {
    // A logical screen of 32768 does not fit a 16-bit loop bound: the
    // transition fails, and EffectBusy must not stay set.
    G().ScreenWidth = 32768;
    EXPECT_THROW(RunTransition(P(), 2), ScriptError);
    EXPECT_EQ(P().input.EffectBusy, 0);
}

// Frame checksums of every kind from one reviewed run, kept in
// transition_frames.txt. KOBRI_UPDATE_GOLDEN=1 writes the file anew.
using Checksums = std::map<std::string, std::vector<uint64_t>>;

const char* const kGoldenFile = KOBRI_SOURCE_DIR "/tests/graphics/transition_frames.txt";

Checksums ReadGolden() {
    Checksums golden;
    std::ifstream in(kGoldenFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, hex;
        size_t frame = 0;
        words >> name >> frame >> hex;
        auto& list = golden[name];
        list.resize(std::max(list.size(), frame + 1));
        list[frame] = std::stoull(hex, nullptr, 16);
    }
    return golden;
}

void WriteGolden(const Checksums& sums) {
    std::ofstream out(kGoldenFile);
    out << "# Frame checksums (64-bit FNV-1a over Fore's pixels) of every transition and\n"
           "# shake from the old test picture to the new one, made once from a reviewed\n"
           "# run. name frame checksum\n";
    for (const auto& [name, list] : sums)
        for (size_t i = 0; i < list.size(); ++i) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(list[i]));
            out << name << " " << i << " " << hex << "\n";
        }
}

TEST_F(Transitions, FramesMatchTheReviewedRun) {
    struct EffectRun {
        std::string name;
        std::function<void()> effect;
    };
    std::vector<EffectRun> runs;
    for (int kind = 1; kind <= 11; ++kind)
        runs.push_back({"kind" + std::to_string(kind), [this, kind] { RunTransition(P(), kind); }});
    runs.push_back({"shake-sideways", [this] { Run(u"<DispEffect:0:0:>"); }});
    runs.push_back({"shake-updown", [this] { Run(u"<DispEffect:0:5:>"); }});

    Checksums actual;
    for (const auto& run : runs) {
        Prepare();
        FrameRecorder rec(tp.host, P(), run.name);
        run.effect();
        for (const auto& f : rec.frames) actual[run.name].push_back(f.checksum);
    }
    if (std::getenv("KOBRI_UPDATE_GOLDEN")) {
        WriteGolden(actual);
        GTEST_SKIP() << "wrote " << kGoldenFile;
    }
    const Checksums golden = ReadGolden();
    for (const auto& run : runs) {
        const auto& got = actual[run.name];
        ASSERT_TRUE(golden.count(run.name)) << run.name << " has no reviewed frames";
        const auto& want = golden.at(run.name);
        EXPECT_EQ(got.size(), want.size()) << run.name;
        for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
            if (got[i] == want[i]) continue;
            // Keep the first differing frame as a picture beside the output.
            Prepare();
            FrameRecorder rec(tp.host, P());
            const std::string path =
                ::testing::TempDir() + run.name + "_frame" + std::to_string(i) + ".ppm";
            rec.afterFrame = [&] {
                if (rec.frames.size() == i + 1) testing::WritePpm(path, G().Fore.view());
            };
            run.effect();
            ADD_FAILURE() << run.name << ": frame " << i << " differs from the reviewed run; "
                          << "this frame is in " << path;
            break;
        }
    }
}

}  // namespace
}  // namespace kobri
