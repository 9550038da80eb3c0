// What the window does with one animation step of sonnbahn once the machine
// has drawn it: the machine's damage taken, the picture composed through the
// palette where it changed, and the window's canvas scaled from it at 2 x
// (1280 x 960, the window's first size on a large display). Each part alone
// and all three, once with everything in the caches as a loop leaves it and
// once with the caches filled by other work between frames, as a window
// that runs a frame every 16 ms meets them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "fixed_iterations.h"
#include "solar_start.h"
#include "platform/host.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"
#include "shell/symbols.h"
#include "solar/planets.h"
#include "solar/views.h"
#include "window/canvas.h"
#include "window/frame.h"

namespace {

constexpr int window_w = 1280;
constexpr int window_h = 960;

// Both views with planets and tracks, five days a step, as the window's
// pacing bench animates them.
struct Animation {
    platform::Machine m{platform::Adapter::vga};
    shell::State shell_state;
    solar::SolarSystem solar;
    frontends::window::FrameCache frame;
    frontends::window::Canvas canvas;

    Animation() {
        start_vga(m, shell_state, solar);
        solar.planets.dt = 5;
        // The tracks and places of a while of running, and the whole
        // picture drawn once.
        for (int i = 0; i < 600; ++i) solar::step_planets(m, shell_state, solar);
        canvas.update(frame, frame.update(m), window_w, window_h, "");
    }
};

// Other work between two frames: a buffer larger than the caches read and
// written, so the frame's screen, picture and canvas come from memory.
void fill_caches() {
    static std::vector<std::uint64_t> other(std::size_t{64} << 20 >> 3);
    for (std::size_t i = 0; i < other.size(); i += 8) other[i] += i;
    benchmark::ClobberMemory();
}

// damage: take_damage alone; compose: the frame cache's update; all: and
// the canvas; nothing: take_damage of a frame in which nothing was drawn,
// as at a prompt.
enum class Part { damage, compose, all, nothing };

// The time is the frame's own, measured around it: the step and the other
// work are not timed.
void BM_FrameOfAnAnimationStep(benchmark::State& state) {
    const auto part = static_cast<Part>(state.range(0));
    const bool cold = state.range(1) != 0;
    Animation a;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        if (part != Part::nothing) solar::step_planets(a.m, a.shell_state, a.solar);
        if (cold) fill_caches();
        const auto start = std::chrono::steady_clock::now();
        if (part == Part::damage || part == Part::nothing) {
            const platform::ScreenDamage damage = platform::take_damage(a.m);
            benchmark::DoNotOptimize(damage.rects.data());
            for (const platform::Rect& r : damage.rects) pixels += std::int64_t{r.w} * r.h;
        } else {
            const frontends::window::Damage damage = a.frame.update(a.m);
            for (const platform::Rect& r : damage.rects) pixels += std::int64_t{r.w} * r.h;
            if (part == Part::all) {
                const std::vector<platform::Rect> changed = a.canvas.update(a.frame, damage, window_w, window_h, "");
                benchmark::DoNotOptimize(changed.data());
            }
        }
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOfAnAnimationStep)
    ->ArgNames({"part", "cold"})
    ->ArgsProduct({{static_cast<int>(Part::damage), static_cast<int>(Part::compose), static_cast<int>(Part::all),
                    static_cast<int>(Part::nothing)},
                   {0, 1}})
    ->UseManualTime()
    ->MinTime(0.05)
    ->Apply(fixed_iterations);

}  // namespace
