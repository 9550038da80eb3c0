// The cost of a traced path point by point: trace_line through both VGA
// pictures of kehrwelt, 50 000 points above the earth to the right, beside a
// bare loop that does the same arithmetic (the point, its inversion) and two
// clipped stores into a plain screen array, and beside a fair loop: the bare
// loop plus what the tracer must do besides, a key read that does not wait,
// the on-path test d² >= R² and the guard for d² = 0. The bare loop is what a
// point cannot cost less than; the traced point should stay within half as
// much again as the fair loop. The trace runs three times: with a host that
// leaves the key reads alone, as a headless run does while its script waits,
// with one that leaves them alone until the next frame's end, as a window's
// and a page's host do, and with one that is called at every read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "fixed_iterations.h"
#include "vga_display.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "platform/host.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace {

// How long a host says the key reads may leave it alone.
enum class Quiet {
    always,      // a headless run whose script waits through the whole trace
    frame,       // a window or a page: until the next frame's end, 1/60 s on
    never,       // a host called at every read
};

// A host that gives nothing and ends nothing.
template <Quiet quiet>
class QuietHost : public platform::Host {
public:
    void on_request(platform::Machine& m, unsigned) override {
        if (quiet == Quiet::always) platform::quiet_key_reads_until(m, std::numeric_limits<std::int64_t>::max());
        if (quiet == Quiet::frame) {
            platform::quiet_key_reads_until(m, platform::machine_units(m) + platform::units_per_menu_poll);
        }
    }
    bool write_printer(std::uint8_t) override { return false; }
};

constexpr platform::Rect hollow_rect{10, 35, 308, 434};
constexpr platform::Rect normal_rect{322, 35, 308, 434};
constexpr double start_x = 152;
constexpr double start_y = 20;
constexpr int points = 50001;  // t = 0, 0.12, ... up to 6000
// The earth circle of the VGA pictures and the line's step and slope, for
// the loops beside the tracer.
constexpr double cx = 152;
constexpr double cy = 208;
constexpr double r2 = 144.0 * 144.0;
constexpr double delta = 0.1 * 1.2;
constexpr double slope = 0;

void set_up_vga_pictures(platform::Machine& m, shell::State& shell_state, hollow::World& world) {
    set_up_vga_display(m, shell_state, 1.2);
    hollow::init_world_geometry(shell_state, world);
    world.geometry.view_mode = hollow::view_both;
    platform::open_window(m, 2, hollow_rect);
    platform::open_window(m, 3, normal_rect);
    hollow::init_tracers(world);
}

template <Quiet quiet>
void trace_line_in_both_pictures(benchmark::State& state) {
    QuietHost<quiet> host;
    platform::Machine m(platform::Adapter::vga, &host);
    shell::State shell_state;
    hollow::World world;
    set_up_vga_pictures(m, shell_state, world);
    for (auto _ : state) {
        world.tracers.trace_step = 0.1;
        world.tracers.x_direction = 1.2;
        world.tracers.line_slope = 0;
        hollow::trace_line(m, shell_state, world, {start_x, start_y});
        benchmark::ClobberMemory();
    }
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_TraceLineInBothPictures(benchmark::State& state) { trace_line_in_both_pictures<Quiet::always>(state); }
BENCHMARK(BM_TraceLineInBothPictures)->Apply(fixed_iterations)->Unit(benchmark::kMillisecond);
void BM_TraceLineWithAHostQuietUntilTheNextFrame(benchmark::State& state) {
    trace_line_in_both_pictures<Quiet::frame>(state);
}
BENCHMARK(BM_TraceLineWithAHostQuietUntilTheNextFrame)->Apply(fixed_iterations)->Unit(benchmark::kMillisecond);
void BM_TraceLineCallingTheHostAtEveryRead(benchmark::State& state) { trace_line_in_both_pictures<Quiet::never>(state); }
BENCHMARK(BM_TraceLineCallingTheHostAtEveryRead)->Apply(fixed_iterations)->Unit(benchmark::kMillisecond);

void store_clipped(std::vector<std::uint8_t>& screen, const platform::Rect& r, double x, double y) {
    // The same truncation and window test a plotted point goes through.
    if (!(x > -1e9 && x < 1e9 && y > -1e9 && y < 1e9)) return;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    if (static_cast<unsigned>(px) >= static_cast<unsigned>(r.w) || static_cast<unsigned>(py) >= static_cast<unsigned>(r.h)) {
        return;
    }
    screen[static_cast<std::size_t>(r.y + py) * 640 + static_cast<std::size_t>(r.x + px)] = 15;
}

void BM_BareLoopOfTheSamePoints(benchmark::State& state) {
    std::vector<std::uint8_t> screen(640 * 480, 0);
    for (auto _ : state) {
        for (int k = 0; k < points; ++k) {
            const double t = k * delta;
            const double x = start_x + t;
            const double y = start_y - slope * t;
            store_clipped(screen, normal_rect, x, y);
            const double dx = x - cx;
            const double dy = y - cy;
            const double f = r2 / (dx * dx + dy * dy);
            store_clipped(screen, hollow_rect, dx * f + cx, dy * f + cy);
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareLoopOfTheSamePoints)->Apply(fixed_iterations)->Unit(benchmark::kMillisecond);

// A keyboard buffer read without waiting: its machine time and its look at
// the buffer, as a traced point's key read costs without the host.
struct KeyBuffer {
    std::int64_t units = 0;
    int count = 0;
    int keys[16] = {};
    int head = 0;
};

int read_key_without_waiting(KeyBuffer& k) {
    k.units += platform::units_per_input_read;
    if (k.count == 0) return platform::key_none;
    const int key = k.keys[k.head];
    k.head = (k.head + 1) % 16;
    --k.count;
    return key;
}

void BM_FairLoopOfTheSamePoints(benchmark::State& state) {
    std::vector<std::uint8_t> screen(640 * 480, 0);
    KeyBuffer keys;
    for (auto _ : state) {
        for (int k = 0; k < points; ++k) {
            if (read_key_without_waiting(keys) != platform::key_none) break;
            const double t = k * delta;
            const double x = start_x + t;
            const double y = start_y - slope * t;
            const double dx = x - cx;
            const double dy = y - cy;
            const double d2 = dx * dx + dy * dy;
            if (!(d2 >= r2)) break;
            store_clipped(screen, normal_rect, x, y);
            if (d2 == 0) continue;
            const double f = r2 / d2;
            store_clipped(screen, hollow_rect, dx * f + cx, dy * f + cy);
        }
        benchmark::DoNotOptimize(keys.units);
        benchmark::ClobberMemory();
    }
    state.counters["per_point"] =
        benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FairLoopOfTheSamePoints)->Apply(fixed_iterations)->Unit(benchmark::kMillisecond);

}  // namespace
