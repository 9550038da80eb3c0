// sonnbahn as the shared shell sees it: its texts, aspect factors, planet
// model, animation step and screen clearing, handed over in one description.
// The model's state is the run's own, and the description hands it on.
#include "programs/sonnbahn/sonnbahn.h"

#include "platform/windows.h"
#include "programs/sonnbahn/menus.h"
#include "programs/sonnbahn/texts.h"
#include "shell/startup.h"
#include "shell/symbols.h"
#include "solar/planets.h"

namespace sonnbahn {

namespace {

// Window 0, the whole screen, is never closed.
void close_windows(platform::Machine& m) {
    for (int n = 1; n <= 3; ++n) platform::close_window(m, n);
}

}  // namespace

shell::Program description(solar::SolarSystem& s) {
    // The orbits are flattened alike on every screen but the Hercules one.
    //                                    VGA   EGA   CGA 320  CGA 640  Hercules
    static const shell::AspectFactors aspect{0.82, 0.82, 0.82, 0.82, 0.93};
    return shell::Program{
        .name = "sonnbahn",
        .aspect = aspect,
        .menu_texts = menu_texts,
        .narrow_menu_texts = narrow_menu_texts,
        .info_text = info_text,
        .title = title_texts,
        .info_skips_blank_lines = false,
        .init_model = [&s](platform::Machine&) { solar::init_planets(s); },
        // Building the symbols ends with the desktop page; the page window
        // is then opened once more before the views.
        .prepare_page =
            [&s](platform::Machine& m) {
                shell::build_symbols(m, s.planets.sym_dx, s.planets.sym_dy);
                shell::open_page_window(m);
            },
        .window2_start_colour = 7,
        .step = [&s](platform::Machine& m) { solar::step_planets(m, s); },
        .on_menu_choice = [&s](platform::Machine& m, int menu, int entry) { on_menu_choice(m, s, menu, entry); },
        .clear_pictures = [&s](platform::Machine& m) { clear_views(m, s); },
        .current_view = [&s] { return s.planets.view_system; },
        .at_end = close_windows,
    };
}

int run(platform::Machine& m) {
    solar::SolarSystem solar_system;
    return shell::run(m, description(solar_system));
}

}  // namespace sonnbahn
