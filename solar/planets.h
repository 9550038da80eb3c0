// The planet model of sonnbahn: five planets on circular orbits around the
// Sun at constant angular speed, moved by a settable time step, and the size
// of the body symbols that show them. Positions are pixels relative to the
// Sun, x to the right and y downwards, so growing angles run clockwise.
#pragma once

#include <array>

#include "platform/machine.h"
#include "shell/bodies.h"
#include "shell/pictures.h"
#include "shell/point.h"
#include "shell/state.h"

namespace solar {

using shell::Point;

using PerBody = std::array<double, shell::body_count + 1>;       // by body number; entry 0 unused
using PerBodyPoint = std::array<Point, shell::body_count + 1>;

// What visible holds per body.
constexpr bool shown = true;
constexpr bool hidden = false;

// What view_system holds: the heliocentric view is the left picture, the
// geocentric one the right; and what display_mode holds.
constexpr shell::Pictures view_none = shell::Pictures::none;
constexpr shell::Pictures view_helio_only = shell::Pictures::left;
constexpr shell::Pictures view_geo_only = shell::Pictures::right;
constexpr shell::Pictures view_both = shell::Pictures::both;
enum class DisplayMode { none, tracks, planets, planets_and_tracks };
constexpr DisplayMode display_none = DisplayMode::none;
constexpr DisplayMode display_tracks = DisplayMode::tracks;
constexpr DisplayMode display_planets = DisplayMode::planets;
constexpr DisplayMode display_planets_and_tracks = DisplayMode::planets_and_tracks;

// One turn in the model's own constant: a year of 365 steps of one day falls
// 0.0000653 rad short of a full turn, and that drift is part of the picture.
constexpr double full_turn = 6.28312;

struct Orbit {
    double period_days;
    int radius;  // reference units of the 320 x 200 layout, not to scale
};

// The planets' orbits, bodies 1 to 5.
//                                         period  radius
constexpr Orbit orbits[shell::body_count - 1] = {{365, 60},   // 1 Earth
                                                 {89, 23},    // 2 Mercury
                                                 {223, 42},   // 3 Venus
                                                 {667, 80},   // 4 Mars
                                                 {700, 110}}; // 5 Jupiter

struct Planets {
    PerBody omega{};   // radians per day
    PerBody semi_x{};  // orbit semi-axes in pixels
    PerBody semi_y{};
    double sym_dx = 0;  // symbol half-size in pixels
    double sym_dy = 0;
    double t = 0;       // model time in days, never reset
    double dt = 1;      // days per animation step, 0 < dt < 20
    PerBodyPoint prev_pos{};
    PerBodyPoint cur_pos{};
    std::array<bool, shell::body_count + 1> visible{};  // shown or hidden; the Sun always shown
    shell::Pictures view_system = view_none;
    DisplayMode display_mode = display_none;
    bool polygon = false;  // the polygon through the Sun and the planets is drawn
};

// The planets and the views that show them, owned by sonnbahn's run.
struct SolarSystem;

// From the screen set up at start-up (screen type, scaling, aspect factor):
// the orbits, the symbol size, the start state and the views' centres.
void init_planets(const shell::State& s, SolarSystem& sys);
// One animation step: t grows by dt, every planet moves, the views that
// view_system selects are drawn, and the positions roll over. Time goes on
// while no view is shown.
void step_planets(platform::Machine& m, shell::State& s, SolarSystem& sys);
// SERVICE "Zeitschritt": asks for dt in the entry box until 0 < dt < 20;
// an empty answer keeps it. t and the positions stay as they are.
void ask_time_step(platform::Machine& m, shell::State& s, SolarSystem& sys);

}  // namespace solar
