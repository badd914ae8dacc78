// Glyphs through the Qt font engine: text at the usual size, where glyphs
// come from the cache, and at the largest size a script may set, where each
// glyph is drawn straight onto the part of the surface it covers. Goal: a
// character at the largest size in under 20 ms, so that a script that sets
// it never stalls the window.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/qt/qt_font_engine.h"

namespace {

using namespace kobri;

void DrawCharacters(benchmark::State& state, double points, double x, double y) {
    QtFontEngine fonts;
    std::vector<uint32_t> pixels(640 * 480, 0xFF000000u);
    const PixelTarget target{640, 480, 640, pixels.data()};
    const FontStyle style{u"ＭＳ ゴシック", points, false, false};
    const std::u16string text = u"吾輩は猫である名前はまだ無い";
    size_t i = 0;
    for (auto _ : state) {
        fonts.DrawText(target, x, y, style, 0xFFFFFF, std::u16string_view(text).substr(i, 1));
        i = (i + 1) % text.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CharacterAtUsualSize(benchmark::State& state) {
    DrawCharacters(state, 14.25, 100, 100);
}
BENCHMARK(BM_CharacterAtUsualSize)->Unit(benchmark::kMicrosecond);

void BM_CharacterAtLargestSize(benchmark::State& state) {
    DrawCharacters(state, 1536, -500, -600);
}
BENCHMARK(BM_CharacterAtLargestSize)->Unit(benchmark::kMillisecond);

}  // namespace
