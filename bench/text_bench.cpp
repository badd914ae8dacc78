// Text output speed on the test host: characters laid out and drawn per
// second, page-full clears included (SkipMode keeps the page waits from
// waiting).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/fixed_font_engine.h"
#include "platform/test_host.h"
#include "player/engine/player.h"
#include "player/text/kinsoku.h"
#include "player/text/text_output.h"

namespace {

using namespace kobri;

class NoPictures : public PictureDecoder {
  public:
    std::optional<Picture> Decode(const std::vector<uint8_t>&, std::string& error) override {
        error = "none";
        return std::nullopt;
    }
};

struct TextBenchPlayer {
    FixedFontEngine fonts;
    NoPictures pictures;
    TestHost host{fonts, pictures};
    std::unique_ptr<Player> player;
    explicit TextBenchPlayer(bool paint) {
        ResourcePaths paths;
        paths.appFolder = "/nonexistent";
        paths.windowsFolder = "/tmp";
        player = std::make_unique<Player>(host, paths);
        host.SetInputSink(player.get());
        fonts.paint = paint;
        player->input.SkipMode = 1;
        player->graphics.ScreenWidth = 648;
        player->graphics.ScreenHeight = 488;
        SetKinsoku(*player, u"。、」", u"「", 1);
    }
};

// One 60-character line of Japanese text with line-break sets in use;
// range(0) = 1 also paints the glyph boxes.
void BM_OutputTextLine(benchmark::State& state) {
    TextBenchPlayer b(state.range(0) != 0);
    std::u16string line;
    while (line.size() < 60) line += u"「吾輩は猫である。名前はまだ無い。」どこで生れたか、";
    line.resize(60);
    for (auto _ : state) {
        OutputText(*b.player, line);
        if (b.fonts.prints.size() > 100000) b.fonts.prints.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_OutputTextLine)->Arg(0)->Arg(1);

}  // namespace
