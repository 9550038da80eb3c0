// The menus of kehrwelt beside DESK: SYSTEM, FUNKTION and SERVICE, and the
// screen clearing that SERVICE, DESK and the hardcopy share.
#include "programs/kehrwelt/menus.h"

#include "hardcopy/hardcopy.h"
#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "platform/widgets.h"
#include "programs/kehrwelt/demonstrations.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace kehrwelt {

void on_menu_choice(platform::Machine& m, shell::State& s, hollow::World& w, hardcopy::Hardcopy& printer, int menu,
                    int entry) {
    switch (menu) {
        case 2: system_menu(m, s, w, entry); break;
        case 3: function_menu(m, s, w, entry); break;
        case 4: service_menu(m, s, w, printer, entry); break;
        default: break;
    }
}

// Every SYSTEM entry clears both pictures first, also when the same view is
// chosen again; the view is then drawn with the pattern set here (pattern 8
// in Color, so its first clearings fill solidly).
void system_menu(platform::Machine& m, shell::State& s, hollow::World& w, int entry) {
    if (entry < 1 || entry > 3) return;
    clear_both_windows(m, s, w);
    platform::set_fill_pattern(m, s.display.colour_mode == shell::ColourMode::colour ? 8 : 4);
    hollow::show_systems(m, s, w, shell::pictures_of_system_entry(entry));
}

// A demonstration that asks whether to clear the pictures first draws over
// what is there after NEIN. Before any SYSTEM choice there is no picture to
// draw into, so both are drawn first, as "Beide" draws them, and there is
// nothing to ask.
void function_menu(platform::Machine& m, shell::State& s, hollow::World& w, int entry) {
    const std::span<const Demonstration> rows = demonstrations();
    if (entry < 1 || entry > static_cast<int>(rows.size())) return;
    const Demonstration& demonstration = rows[static_cast<std::size_t>(entry - 1)];
    w.tracers.style = demonstration.style;
    w.tracers.marker_mode = hollow::Marker::point;
    w.tracers.trace_colour = 15;
    if (w.geometry.view_mode == hollow::view_none) {
        system_menu(m, s, w, 3);
    } else if (!demonstration.asks_to_clear) {
        hollow::show_systems(m, s, w, w.geometry.view_mode);
    } else if (platform::alert_box(m, 1, hollow::texts(m).clear_question, 1, shell::texts(m).buttons.yes_no) == 1) {
        hollow::show_systems(m, s, w, w.geometry.view_mode);
    }
    demonstration.run(m, s, w);
}

void service_menu(platform::Machine& m, shell::State& s, hollow::World& w, hardcopy::Hardcopy& printer, int entry) {
    switch (entry) {
        case 1: clear_both_windows(m, s, w); break;
        case 2: hardcopy::hardcopy(m, s, printer, [&](platform::Machine& m) { clear_both_windows(m, s, w); }); break;
        case 3: shell::choose_colour_mode(m, s); break;
        case 4: hollow::crosshair_cursor(m, s, w); break;
        default: break;
    }
}

void clear_both_windows(platform::Machine& m, shell::State& s, hollow::World& w) {
    shell::open_page_window(m, s);
    shell::set_logical_colour(m, s, 7);
    platform::clear_window(m, hollow::hollow_window);
    platform::clear_window(m, hollow::normal_window);
    platform::select_window(m, hollow::hollow_window);
    platform::clear_window(m, hollow::hollow_window);
    hollow::fill_window_in_mono(m, s, 6);
    platform::select_window(m, hollow::normal_window);
    platform::clear_window(m, hollow::normal_window);
    hollow::fill_window_in_mono(m, s, 4);
    // Only the Normalwelt view keeps drawing in window 3.
    if (w.geometry.view_mode != hollow::view_normal_only) platform::select_window(m, hollow::hollow_window);
}

}  // namespace kehrwelt
