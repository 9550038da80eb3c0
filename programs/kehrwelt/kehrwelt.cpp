// kehrwelt as the shared shell sees it: its texts, aspect factors, world
// geometry, idle step and screen clearing, handed over in one description.
// The world is the run's own, and the description hands it on.
#include "programs/kehrwelt/kehrwelt.h"

#include "hardcopy/hardcopy.h"
#include "hollow/geometry.h"
#include "hollow/idle.h"
#include "hollow/tracers.h"
#include "programs/kehrwelt/menus.h"
#include "programs/kehrwelt/texts.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace kehrwelt {

shell::Program description(hollow::World& w, hardcopy::Hardcopy& printer) {
    // Circles are stretched so the earth looks round on each monitor of the time.
    //                                    VGA  EGA  CGA 320  CGA 640  Hercules
    static const shell::AspectFactors aspect{1.2, 1.0, 0.82, 1.1, 0.93};
    return shell::Program{
        .name = "kehrwelt",
        .aspect = aspect,
        .texts = texts,
        .info_skips_blank_lines = true,
        .init_model =
            [&w](platform::Machine&, shell::State& s) {
                hollow::init_world_geometry(s, w);
                hollow::init_tracers(w);
            },
        .prepare_page = shell::open_desktop_page,
        .window2_start_colour = 2,
        .step = [&w](platform::Machine& m, shell::State& s) { hollow::idle_step(m, s, w); },
        .on_menu_choice = [&w, &printer](platform::Machine& m, shell::State& s, int menu, int entry) {
                on_menu_choice(m, s, w, printer, menu, entry);
            },
        .clear_pictures = [&w](platform::Machine& m, shell::State& s) { clear_both_windows(m, s, w); },
        .current_view = [&w] { return w.geometry.view_mode; },
        .at_end = nullptr,
    };
}

int run(platform::Machine& m) {
    shell::State shell_state;
    hollow::World world;
    hardcopy::Hardcopy printer;
    return shell::run(m, shell_state, description(world, printer));
}

}  // namespace kehrwelt
