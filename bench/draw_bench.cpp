// The cost of the drawing that the programs repeat most: single pixels of a
// traced path, line segments (tracks, rays towards far points), circles, and
// the 25 x 24 symbol blocks that an animation step saves and puts.
#include <benchmark/benchmark.h>

#include "platform/blocks.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

// A VGA machine with a picture window that lines and pixels run out of.
Machine picture_machine() {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    open_window(m, 2, {8, 40, 304, 420});
    set_colours(m, 15, 9);
    return m;
}

void BM_PlotAcrossTheWindowEdge(benchmark::State& state) {
    Machine m = picture_machine();
    // A 400 x 500 square of points, a quarter of them outside the window.
    for (auto _ : state) {
        for (int y = -40; y < 460; y += 5) {
            for (int x = -48; x < 352; x += 4) plot(m, x, y);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_PlotAcrossTheWindowEdge);

void BM_ShortLines(benchmark::State& state) {
    Machine m = picture_machine();
    set_line_width(m, static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 300;
        const int y = (step * 53) % 400;
        draw_line(m, x, y, x + 12, y + 7);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShortLines)->Arg(1)->Arg(5);

void BM_LinesThroughTheWindow(benchmark::State& state) {
    Machine m = picture_machine();
    set_line_width(m, static_cast<int>(state.range(0)));
    set_line_style(m, 5);
    int step = 0;
    for (auto _ : state) {
        const int k = step % 64;
        draw_line(m, -200 + 9 * k, -100, 500 - 7 * k, 600);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinesThroughTheWindow)->Arg(1)->Arg(5);

void BM_LinesToFarPoints(benchmark::State& state) {
    Machine m = picture_machine();
    int step = 0;
    for (auto _ : state) {
        const int k = step % 16;
        draw_line(m, 152, 208, 1000000 - 90000 * k, 500000 - 70000 * k);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinesToFarPoints);

void BM_MarkCircles(benchmark::State& state) {
    Machine m = picture_machine();
    set_fill_pattern(m, 8);
    set_outline(m, true, 0);
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 300;
        const int y = (step * 53) % 400;
        fill_circle(m, x, y, 5);
        draw_circle(m, x, y, 3);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarkCircles);

void BM_EarthEllipse(benchmark::State& state) {
    Machine m = picture_machine();
    set_fill_pattern(m, 4);
    for (auto _ : state) {
        fill_ellipse(m, 152, 208, 144, 120);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EarthEllipse);

void BM_SaveSymbolBlock(benchmark::State& state) {
    Machine m = picture_machine();
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 270;
        const int y = (step * 53) % 390;
        benchmark::DoNotOptimize(save_block(m, x, y, x + 24, y + 23));
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSymbolBlock);

void BM_PutSymbolBlock(benchmark::State& state) {
    Machine m = picture_machine();
    const Block symbol = save_block(m, 0, 0, 24, 23);
    int step = 0;
    for (auto _ : state) {
        // Some of the places lie partly outside the window and are clipped.
        const int x = (step * 37) % 320 - 10;
        const int y = (step * 53) % 430 - 10;
        put_block(m, symbol, x, y);
        ++step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutSymbolBlock);

}  // namespace
