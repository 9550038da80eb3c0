// The planet model: orbits scaled to the screen at start-up, one step of the
// model time per pass of the main loop, and the entry of the time step.
#include "solar/planets.h"

#include <cmath>

#include "shell/dialogs.h"
#include "shell/display.h"
#include "solar/views.h"

namespace solar {

namespace {

constexpr const char* time_step_prompt = "Zeitschritt dt = <1 d>";
constexpr double longest_time_step = 20;

bool acceptable_time_step(double dt) { return dt > 0 && dt < longest_time_step; }

}  // namespace

void init_planets(SolarSystem& s) {
    s.planets = Planets{};
    s.planets.visible.fill(shown);
    for (int body = shell::body_earth; body < shell::body_sun; ++body) {
        const Orbit& orbit = orbits[body - 1];
        s.planets.omega[body] = full_turn / orbit.period_days;
        s.planets.semi_x[body] = shell::scale_x(orbit.radius);
        s.planets.semi_y[body] = shell::scale_y(orbit.radius) * shell::display.aspect_factor;
        s.planets.prev_pos[body] = {s.planets.semi_x[body], 0};
    }
    // The VGA screen has room for symbols of six reference units; the
    // coarser screens need seven for the labels to fit.
    const int symbol_units = shell::display.screen_type == shell::ScreenType::vga ? 6 : 7;
    s.planets.sym_dx = shell::scale_x(symbol_units);
    s.planets.sym_dy = shell::scale_y(symbol_units) * shell::display.aspect_factor;
    init_views(s);
}

void step_planets(platform::Machine& m, SolarSystem& s) {
    s.planets.t += s.planets.dt;
    for (int body = shell::body_earth; body < shell::body_sun; ++body) {
        const double angle = s.planets.omega[body] * s.planets.t;
        s.planets.cur_pos[body] = {s.planets.semi_x[body] * std::cos(angle), s.planets.semi_y[body] * std::sin(angle)};
    }
    s.planets.cur_pos[shell::body_sun] = {0, 0};
    const int view = s.planets.view_system;
    if (view == view_helio_only || view == view_both) draw_helio_view(m, s);
    if (view == view_geo_only || view == view_both) draw_geo_view(m, s);
    s.planets.prev_pos = s.planets.cur_pos;
}

void ask_time_step(platform::Machine& m, SolarSystem& s) {
    shell::open_entry_box(m);
    // A refused value is offered again, so the user sees what was wrong.
    double offered = s.planets.dt;
    for (;;) {
        const double answer = shell::ask_number(m, offered, time_step_prompt, 1, 1);
        if (acceptable_time_step(answer)) {
            s.planets.dt = answer;
            break;
        }
        offered = answer;
    }
    shell::close_entry_box(m);
    // The box leaves both windows cleared, except for the band of the left
    // picture that comes back below VGA; blocks saved in a cleared window
    // would bring pieces of the old picture back.
    forget_view_backgrounds(s, geo_view);
    if (shell::display.screen_type == shell::ScreenType::vga) forget_view_backgrounds(s, helio_view);
}

}  // namespace solar
