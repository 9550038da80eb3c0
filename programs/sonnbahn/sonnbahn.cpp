// sonnbahn as the shared shell sees it: its texts, aspect factors, planet
// model, animation step and screen clearing, handed over in one description.
// The model's state is the run's own, and the description hands it on.
#include "programs/sonnbahn/sonnbahn.h"

#include "hardcopy/hardcopy.h"
#include "platform/windows.h"
#include "programs/sonnbahn/menus.h"
#include "programs/sonnbahn/texts.h"
#include "shell/startup.h"
#include "shell/symbols.h"
#include "solar/planets.h"
#include "shell/state.h"

namespace sonnbahn {

namespace {

// Window 0, the whole screen, is never closed.
void close_windows(platform::Machine& m, shell::State&) {
    for (int n = 1; n <= 3; ++n) platform::close_window(m, n);
}

}  // namespace

shell::Program description(solar::SolarSystem& sys, hardcopy::Hardcopy& printer) {
    // The orbits are flattened alike on every screen but the Hercules one.
    //                                    VGA   EGA   CGA 320  CGA 640  Hercules
    static const shell::AspectFactors aspect{0.82, 0.82, 0.82, 0.82, 0.93};
    return shell::Program{
        .name = "sonnbahn",
        .aspect = aspect,
        .texts = texts,
        .info_skips_blank_lines = false,
        .init_model = [&sys](platform::Machine&, shell::State& s) { solar::init_planets(s, sys); },
        // Building the symbols ends with the desktop page; the page window
        // is then opened once more before the views.
        .prepare_page =
            [&sys](platform::Machine& m, shell::State& s) {
                sys.symbols = shell::build_symbols(m, s, sys.planets.sym_dx, sys.planets.sym_dy);
                shell::open_page_window(m, s);
            },
        .window2_start_colour = 7,
        .step = [&sys](platform::Machine& m, shell::State& s) { solar::step_planets(m, s, sys); },
        .on_menu_choice = [&sys, &printer](platform::Machine& m, shell::State& s, int menu, int entry) {
                on_menu_choice(m, s, sys, printer, menu, entry);
            },
        .clear_pictures = [&sys](platform::Machine& m, shell::State& s) { clear_views(m, s, sys); },
        .current_view = [&sys] { return sys.planets.view_system; },
        .at_end = close_windows,
    };
}

int run(platform::Machine& m) {
    shell::State shell_state;
    solar::SolarSystem solar_system;
    hardcopy::Hardcopy printer;
    return shell::run(m, shell_state, description(solar_system, printer));
}

}  // namespace sonnbahn
