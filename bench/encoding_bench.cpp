// CP932 decoding and encoding: the table codec against the C library's
// converter (the way the player converted before). range(0) is the text: 0
// one line of a save file, 1 the demo's script, 2 that script 40 times over.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/encoding.h"
#include "tools/cp932/glibc_cp932.h"

namespace {

using namespace kobri;

std::u16string Text(int64_t which) {
    if (which == 0) return u"「こんにちは、ななしさん。」";
    std::ifstream in(KOBRI_SOURCE_DIR "/examples/demo/top.txt", std::ios::binary);
    const std::u16string script = DecodeText(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::u16string text;
    for (int k = 0; k < (which == 1 ? 1 : 40); ++k) text += script;
    return text;
}

template <std::u16string (*Decode)(std::string_view)>
void BM_Decode(benchmark::State& state) {
    const std::optional<std::string> bytes = EncodeCp932(Text(state.range(0)));
    if (!bytes) {
        state.SkipWithError("the text has no CP932 form");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Decode(*bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes->size()));
}

template <std::optional<std::string> (*Encode)(std::u16string_view)>
void BM_Encode(benchmark::State& state) {
    const std::u16string text = Text(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Encode(text));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_Decode<DecodeCp932>)->Name("DecodeCp932/table")->DenseRange(0, 2);
BENCHMARK(BM_Decode<GlibcDecodeCp932>)->Name("DecodeCp932/iconv")->DenseRange(0, 2);
BENCHMARK(BM_Encode<EncodeCp932>)->Name("EncodeCp932/table")->DenseRange(0, 2);
BENCHMARK(BM_Encode<GlibcEncodeCp932>)->Name("EncodeCp932/iconv")->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
