// sonnbahn as the shared shell sees it: its texts, aspect factors, planet
// model, animation step and screen clearing, handed over in one description.
#include "programs/sonnbahn/sonnbahn.h"

#include "platform/windows.h"
#include "programs/sonnbahn/menus.h"
#include "programs/sonnbahn/texts.h"
#include "shell/program.h"
#include "shell/startup.h"
#include "shell/symbols.h"
#include "solar/planets.h"

namespace sonnbahn {

namespace {

void init_model(platform::Machine&) { solar::init_planets(); }

// Building the symbols ends with the desktop page; the page window is then
// opened once more before the views.
void prepare_page(platform::Machine& m) {
    shell::build_symbols(m, solar::planets.sym_dx, solar::planets.sym_dy);
    shell::open_page_window(m);
}

int current_view() { return solar::planets.view_system; }

// Window 0, the whole screen, is never closed.
void close_windows(platform::Machine& m) {
    for (int n = 1; n <= 3; ++n) platform::close_window(m, n);
}

}  // namespace

const shell::Program& description() {
    // The orbits are flattened alike on every screen but the Hercules one.
    //                                    VGA   EGA   CGA 320  CGA 640  Hercules
    static const shell::AspectFactors aspect{0.82, 0.82, 0.82, 0.82, 0.93};
    static const shell::Program program{
        .name = "sonnbahn",
        .aspect = aspect,
        .menu_texts = menu_texts,
        .narrow_menu_texts = narrow_menu_texts,
        .info_text = info_text,
        .title = title_texts,
        .info_skips_blank_lines = false,
        .init_model = init_model,
        .prepare_page = prepare_page,
        .window2_start_colour = 7,
        .step = solar::step_planets,
        .on_menu_choice = on_menu_choice,
        .clear_pictures = clear_views,
        .current_view = current_view,
        .at_end = close_windows,
    };
    return program;
}

int run(platform::Machine& m) { return shell::run(m, description()); }

}  // namespace sonnbahn
