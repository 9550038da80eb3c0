// The cost of rendering a hardcopy's byte stream into the picture of the
// paper: the whole VGA screen at the coarsest and at the finest density, the
// screen half inked, as a picture with lines and fills gives it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "escp/escp.h"

namespace {

// Bands of a 640 x 461 screen as the hardcopy sends them: the margin, then
// columns alternating between all dots and none.
std::vector<std::uint8_t> whole_screen(int mode_m, int margin_columns, int bands) {
    const int per_column = mode_m < 32 ? 1 : 3;
    const int columns = margin_columns + 640 + (per_column == 1 ? 1 : 0);
    std::vector<std::uint8_t> out = {0x0D, 0x1B, 0x4A, 0x18};
    for (int b = 0; b < bands; ++b) {
        out.insert(out.end(), {0x1B, 0x2A, static_cast<std::uint8_t>(mode_m),
                               static_cast<std::uint8_t>(columns % 256), static_cast<std::uint8_t>(columns / 256)});
        out.insert(out.end(), static_cast<std::size_t>(margin_columns * per_column), 0x00);
        for (int x = 0; x < columns - margin_columns; ++x) {
            out.insert(out.end(), static_cast<std::size_t>(per_column), x % 2 == 0 ? 0xFF : 0x00);
        }
        out.insert(out.end(), {0x0D, 0x1B, 0x4A, 0x18});
    }
    out.insert(out.end(), {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x1B, 0x32, 0x0D, 0x0A});
    return out;
}

void BM_RenderWholeScreenEightBySixty(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = whole_screen(0, 0, 58);
    for (auto _ : state) benchmark::DoNotOptimize(escp::render(stream));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_RenderWholeScreenEightBySixty)->Unit(benchmark::kMillisecond);

void BM_RenderWholeScreenTwentyFourByThreeSixty(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = whole_screen(40, 1120, 20);
    for (auto _ : state) benchmark::DoNotOptimize(escp::render(stream));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_RenderWholeScreenTwentyFourByThreeSixty)->Unit(benchmark::kMillisecond);

}  // namespace
