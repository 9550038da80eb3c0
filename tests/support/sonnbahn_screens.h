// The screens sonnbahn runs on, as the tests need them: what start-up sets
// for each, and the body symbols built on it, for comparing with what the
// real program puts on the screen.
#pragma once

#include "platform/machine.h"
#include "platform/video.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"
#include "shell/symbols.h"
#include "solar/planets.h"
#include "solar/views.h"

namespace test_support {

struct SonnbahnScreen {
    const char* name;
    const char* adapter;   // the --adapter option
    const char* answers;   // script lines that choose this screen at start-up
    platform::Adapter adapter_type;
    int mode;
    shell::ScreenType screen_type;
    double aspect_factor;
    platform::Rect helio;  // the left picture window in screen pixels
    platform::Rect geo;    // the right one
};

// name       adapter     answers        type mode                      scr  aspect  left window          right window
inline const SonnbahnScreen vga_screen{"VGA", "vga", "", platform::Adapter::vga, platform::mode_vga, shell::ScreenType::vga, 0.82, {10, 35, 308, 434}, {322, 35, 308, 434}};
inline const SonnbahnScreen ega_screen{"EGA", "ega", "answer 1\n", platform::Adapter::ega_or_vga, platform::mode_ega, shell::ScreenType::ega, 0.82, {10, 29, 308, 311}, {322, 29, 308, 311}};
inline const SonnbahnScreen cga_320_screen{"CGA 320", "cga", "answer 2\n", platform::Adapter::cga, platform::mode_cga_320, shell::ScreenType::cga_320, 0.82, {5, 18, 154, 173}, {161, 18, 154, 173}};
inline const SonnbahnScreen hercules_screen{"Hercules", "hercules", "", platform::Adapter::hercules, platform::mode_hercules, shell::ScreenType::two_colour, 0.93, {11, 22, 346, 301}, {362, 22, 346, 301}};

// Sets the display values, body colours and the planet model `solar` of the
// screen on a machine in its mode, as start-up leaves them before the symbols.
inline void set_up_sonnbahn_screen(platform::Machine& m, shell::State& state, solar::SolarSystem& solar,
                                   const SonnbahnScreen& s) {
    platform::set_video_mode(m, s.mode);
    state.display = shell::Display{};
    state.display.adapter = s.adapter_type;
    state.display.screen_type = s.screen_type;
    state.display.aspect_factor = s.aspect_factor;
    shell::setup_scaling(m, state);
    state.display.window_background = s.screen_type == shell::ScreenType::two_colour ? 0 : 1;
    state.bodies = shell::Bodies{};
    shell::init_body_colours(state);
    solar::init_planets(state, solar);
}

// The planet model as start-up leaves it on the screen.
inline solar::Planets planets_on(const SonnbahnScreen& s) {
    platform::Machine m(s.adapter_type);
    shell::State state;
    solar::SolarSystem solar;
    set_up_sonnbahn_screen(m, state, solar, s);
    return solar.planets;
}

// The symbols as start-up builds them on the screen.
inline shell::Symbols symbols_on(const SonnbahnScreen& s) {
    platform::Machine m(s.adapter_type);
    shell::State state;
    solar::SolarSystem solar;
    set_up_sonnbahn_screen(m, state, solar, s);
    return shell::build_symbols(m, state, solar.planets.sym_dx, solar.planets.sym_dy);
}

}  // namespace test_support
