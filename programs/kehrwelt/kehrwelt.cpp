// kehrwelt as the shared shell sees it: its texts, aspect factors, world
// geometry, idle step and screen clearing, handed over in one description.
#include "programs/kehrwelt/kehrwelt.h"

#include "hollow/geometry.h"
#include "hollow/idle.h"
#include "hollow/tracers.h"
#include "programs/kehrwelt/menus.h"
#include "programs/kehrwelt/texts.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace kehrwelt {

namespace {

void init_model(platform::Machine&) {
    hollow::init_world_geometry();
    hollow::init_tracers();
}

int current_view() { return hollow::geometry.view_mode; }

}  // namespace

const shell::Program& description() {
    // Circles are stretched so the earth looks round on each monitor of the time.
    //                                    VGA  EGA  CGA 320  CGA 640  Hercules
    static const shell::AspectFactors aspect{1.2, 1.0, 0.82, 1.1, 0.93};
    static const shell::Program program{
        .name = "kehrwelt",
        .aspect = aspect,
        .menu_texts = menu_texts(),
        .narrow_menu_texts = narrow_menu_texts,
        .info_text = info_text,
        .title = title_texts,
        .info_skips_blank_lines = true,
        .init_model = init_model,
        .prepare_page = shell::open_desktop_page,
        .window2_start_colour = 2,
        .step = hollow::idle_step,
        .on_menu_choice = on_menu_choice,
        .clear_pictures = clear_both_windows,
        .current_view = current_view,
        .at_end = nullptr,
    };
    return program;
}

int run(platform::Machine& m) { return shell::run(m, description()); }

}  // namespace kehrwelt
