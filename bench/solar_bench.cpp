// One animation step of sonnbahn on the VGA screen, both views, every
// planet, symbols and tracks, beside a bare loop that does the same work by
// hand: the same positions, the same symbol boxes saved and put with memcpy
// into a plain screen array, the same line segments stepped pixel by pixel.
// The block size is read at run time, as the symbols' size follows the
// screen. The step should cost at most twice the bare loop.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fixed_iterations.h"
#include "solar_start.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/symbols.h"
#include "solar/planets.h"
#include "solar/views.h"

namespace {

void BM_AnimationStep(benchmark::State& state) {
    platform::Machine m(platform::Adapter::vga);
    shell::State shell_state;
    solar::SolarSystem solar;
    start_vga(m, shell_state, solar);
    for (auto _ : state) {
        solar::step_planets(m, shell_state, solar);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimationStep)->Apply(fixed_iterations);

// --- the same work by hand ---

constexpr int screen_w = 640;
constexpr int screen_h = 480;
// The VGA symbol box, 25 x 24, held where the compiler cannot fold it.
volatile int box_w_at_start = 25;
volatile int box_h_at_start = 24;
constexpr int box_capacity = 32 * 32;
constexpr int window_w = 308;
constexpr int window_h = 434;
constexpr int window_y = 35;
constexpr int window_x[2] = {10, 322};

struct Bare {
    int box_w = box_w_at_start;
    int box_h = box_h_at_start;
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(screen_w * screen_h, 9);
    std::array<std::array<std::uint8_t, box_capacity>, 7> symbol{};
    std::array<std::array<std::array<std::uint8_t, box_capacity>, 7>, 2> under{};
    double omega[6]{}, semi_x[6]{}, semi_y[6]{};
    double prev[7][2]{}, cur[7][2]{};
    double t = 0;
};

void save(Bare& b, std::uint8_t* block, int x, int y) {
    for (int r = 0; r < b.box_h; ++r) std::memcpy(block + r * b.box_w, &b.screen[(y + r) * screen_w + x], b.box_w);
}

void put(Bare& b, const std::uint8_t* block, int x, int y) {
    for (int r = 0; r < b.box_h; ++r) std::memcpy(&b.screen[(y + r) * screen_w + x], block + r * b.box_w, b.box_w);
}

// A thin line, clipped pixel by pixel to the window.
void line(Bare& b, int wx, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x1 >= 0 && x1 < window_w && y1 >= 0 && y1 < window_h) b.screen[(window_y + y1) * screen_w + wx + x1] = 15;
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

bool fits(double x, double y) { return x - 12 > 0 && x + 12 < window_w && y - 11.48 > 0 && y + 11.48 < window_h; }

// One body in one view: erase, track, draw anew (or keep the screen under
// the old place when the new one is off the window).
void move(Bare& b, int view, int body, double px, double py, double nx, double ny) {
    const int wx = window_x[view];
    auto& under = b.under[static_cast<std::size_t>(view)][static_cast<std::size_t>(body)];
    if (fits(px, py)) put(b, under.data(), wx + static_cast<int>(px - 12), window_y + static_cast<int>(py - 11.48));
    line(b, wx, static_cast<int>(px), static_cast<int>(py), static_cast<int>(nx), static_cast<int>(ny));
    if (!fits(nx, ny) && fits(px, py)) {
        save(b, under.data(), wx + static_cast<int>(px - 12), window_y + static_cast<int>(py - 11.48));
    }
    if (fits(nx, ny)) {
        const int x = wx + static_cast<int>(nx - 12), y = window_y + static_cast<int>(ny - 11.48);
        save(b, under.data(), x, y);
        put(b, b.symbol[static_cast<std::size_t>(body)].data(), x, y);
    }
}

void bare_step(Bare& b) {
    b.t += 1;
    for (int i = 1; i <= 5; ++i) {
        const double a = b.omega[i] * b.t;
        b.cur[i][0] = b.semi_x[i] * std::cos(a);
        b.cur[i][1] = b.semi_y[i] * std::sin(a);
    }
    const double c = 160, d = 208;
    put(b, b.symbol[6].data(), window_x[0] + 148, window_y + 196);
    for (int i = 1; i <= 5; ++i) move(b, 0, i, b.prev[i][0] + c, b.prev[i][1] + d, b.cur[i][0] + c, b.cur[i][1] + d);
    put(b, b.symbol[1].data(), window_x[1] + 148, window_y + 196);
    for (int i = 2; i <= 6; ++i) {
        move(b, 1, i, b.prev[i][0] + c - b.prev[1][0], b.prev[i][1] + d - b.prev[1][1], b.cur[i][0] + c - b.cur[1][0],
             b.cur[i][1] + d - b.cur[1][1]);
    }
    std::memcpy(b.prev, b.cur, sizeof b.prev);
}

void BM_BareLoopOfTheSameCopiesAndLines(benchmark::State& state) {
    Bare b;
    constexpr double periods[6] = {0, 365, 89, 223, 667, 700};
    constexpr double radii[6] = {0, 60, 23, 42, 80, 110};
    for (int i = 1; i <= 5; ++i) {
        b.omega[i] = 6.28312 / periods[i];
        b.semi_x[i] = radii[i] * 2;
        b.semi_y[i] = radii[i] * 2.4 * 0.82;
        b.prev[i][0] = b.semi_x[i];
    }
    for (auto& s : b.symbol) s.fill(1);
    for (auto _ : state) {
        bare_step(b);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareLoopOfTheSameCopiesAndLines)->Apply(fixed_iterations);

}  // namespace
