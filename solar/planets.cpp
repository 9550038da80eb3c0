// The planet model: orbits scaled to the screen at start-up, one step of the
// model time per pass of the main loop, and the entry of the time step.
#include "solar/planets.h"

#include <cmath>

#include "shell/dialogs.h"
#include "shell/display.h"
#include "solar/texts.h"
#include "solar/views.h"
#include "shell/state.h"

namespace solar {

namespace {

constexpr double longest_time_step = 20;

bool acceptable_time_step(double dt) { return dt > 0 && dt < longest_time_step; }

}  // namespace

void init_planets(const shell::State& s, SolarSystem& sys) {
    sys.planets = Planets{};
    sys.planets.visible.fill(shown);
    for (int body = shell::body_earth; body < shell::body_sun; ++body) {
        const Orbit& orbit = orbits[body - 1];
        sys.planets.omega[body] = full_turn / orbit.period_days;
        sys.planets.semi_x[body] = shell::scale_x(s, orbit.radius);
        sys.planets.semi_y[body] = shell::scale_y(s, orbit.radius) * s.display.aspect_factor;
        sys.planets.prev_pos[body] = {sys.planets.semi_x[body], 0};
    }
    // The VGA screen has room for symbols of six reference units; the
    // coarser screens need seven for the labels to fit.
    const int symbol_units = s.display.screen_type == shell::ScreenType::vga ? 6 : 7;
    sys.planets.sym_dx = shell::scale_x(s, symbol_units);
    sys.planets.sym_dy = shell::scale_y(s, symbol_units) * s.display.aspect_factor;
    init_views(s, sys);
}

void step_planets(platform::Machine& m, shell::State& s, SolarSystem& sys) {
    sys.planets.t += sys.planets.dt;
    for (int body = shell::body_earth; body < shell::body_sun; ++body) {
        const double angle = sys.planets.omega[body] * sys.planets.t;
        sys.planets.cur_pos[body] = {sys.planets.semi_x[body] * std::cos(angle), sys.planets.semi_y[body] * std::sin(angle)};
    }
    sys.planets.cur_pos[shell::body_sun] = {0, 0};
    const shell::Pictures view = sys.planets.view_system;
    if (view == view_helio_only || view == view_both) draw_helio_view(m, s, sys);
    if (view == view_geo_only || view == view_both) draw_geo_view(m, s, sys);
    sys.planets.prev_pos = sys.planets.cur_pos;
}

void ask_time_step(platform::Machine& m, shell::State& s, SolarSystem& sys) {
    shell::open_entry_box(m, s);
    // A refused value is offered again, so the user sees what was wrong.
    double offered = sys.planets.dt;
    for (;;) {
        const double answer = shell::ask_number(m, s, offered, texts(m).time_step_prompt, 1, 1);
        if (acceptable_time_step(answer)) {
            sys.planets.dt = answer;
            break;
        }
        offered = answer;
    }
    shell::close_entry_box(m, s);
    // The box leaves both windows cleared, except for the band of the left
    // picture that comes back below VGA; blocks saved in a cleared window
    // would bring pieces of the old picture back.
    forget_view_backgrounds(sys, geo_view);
    if (s.display.screen_type == shell::ScreenType::vga) forget_view_backgrounds(sys, helio_view);
}

}  // namespace solar
