// sonnbahn's VGA screen as start-up leaves it, for the benchmarks that
// animate it: the symbols built and both views cleared, in "Planeten und
// Bahnen".
#pragma once

#include "vga_display.h"
#include "platform/machine.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"
#include "shell/symbols.h"
#include "solar/planets.h"
#include "solar/views.h"

inline void start_vga(platform::Machine& m, shell::State& shell_state, solar::SolarSystem& solar) {
    set_up_vga_display(m, shell_state, 0.82);
    shell::init_body_colours(shell_state);
    solar::init_planets(shell_state, solar);
    solar.symbols = shell::build_symbols(m, shell_state, solar.planets.sym_dx, solar.planets.sym_dy);
    for (int n : {3, 2}) {
        platform::open_window(m, n, {n == 2 ? 10 : 322, 35, 308, 434});
        shell::set_logical_colour(m, shell_state, 7);
        platform::clear_window(m, n);
    }
    solar.planets.view_system = solar::view_both;
    solar.planets.display_mode = solar::display_planets_and_tracks;
}
