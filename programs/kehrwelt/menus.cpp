// The menus of kehrwelt beside DESK: SYSTEM, FUNKTION and SERVICE, and the
// screen clearing that SERVICE, DESK and the hardcopy share.
#include "programs/kehrwelt/menus.h"

#include "hardcopy/hardcopy.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/worlds.h"
#include "platform/windows.h"
#include "platform/widgets.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"

namespace kehrwelt {

namespace {
// FUNKTION "Horizont" never asks " Löschen ?   ": its view is redrawn at once.
constexpr int horizon_entry = 5;
}  // namespace

void on_menu_choice(platform::Machine& m, int menu, int entry) {
    switch (menu) {
        case 2: system_menu(m, entry); break;
        case 3: function_menu(m, entry); break;
        case 4: service_menu(m, entry); break;
        default: break;
    }
}

// Every SYSTEM entry clears both pictures first, also when the same view is
// chosen again; the view is then drawn with the pattern set here (pattern 8
// in Color, so its first clearings fill solidly).
void system_menu(platform::Machine& m, int entry) {
    if (entry < 1 || entry > 3) return;
    clear_both_windows(m);
    shell::fill_pattern(m, shell::display.colour_mode == 1 ? 8 : 4);
    hollow::show_systems(m, entry);
}

// Every demonstration but the horizon asks whether to clear the pictures
// first; with NEIN it draws over what is there. Before any SYSTEM choice
// there is no picture to draw into, so both are drawn first, as "Beide"
// draws them, and there is nothing to ask.
void function_menu(platform::Machine& m, int entry) {
    if (entry < 1 || entry > 7) return;
    hollow::tracers.function_entry = entry;
    hollow::tracers.marker_mode = 1;
    hollow::tracers.trace_colour = 15;
    if (hollow::geometry.view_mode == 0) {
        system_menu(m, 3);
    } else if (entry == horizon_entry) {
        hollow::show_systems(m, hollow::geometry.view_mode);
    } else {
        shell::dialogs.answer_value = platform::alert_box(m, 1, " Löschen ?   ", 1, "JA|NEIN");
        if (shell::dialogs.answer_value == 1) hollow::show_systems(m, hollow::geometry.view_mode);
    }
    switch (entry) {
        case 1: hollow::demo_line(m); break;
        case 2: hollow::demo_ray_bundle(m); break;
        case 3: hollow::demo_day_night(m, entry); break;
        case 4: hollow::demo_day_night(m, entry); break;
        case 5: hollow::demo_horizon(m); break;
        case 6: hollow::demo_satellite(m); break;
        case 7: hollow::demo_gravity_train(m); break;
        default: break;
    }
}

void service_menu(platform::Machine& m, int entry) {
    switch (entry) {
        case 1: clear_both_windows(m); break;
        case 2: hardcopy::hardcopy(m, clear_both_windows); break;
        case 3: shell::choose_colour_mode(m); break;
        case 4: hollow::crosshair_cursor(m); break;
        default: break;
    }
}

void clear_both_windows(platform::Machine& m) {
    shell::open_page_window(m);
    shell::set_logical_colour(m, 7);
    platform::clear_window(m, 2);
    platform::clear_window(m, 3);
    platform::select_window(m, 2);
    platform::clear_window(m, 2);
    hollow::fill_window_in_mono(m, 6);
    platform::select_window(m, 3);
    platform::clear_window(m, 3);
    hollow::fill_window_in_mono(m, 4);
    // Only the Normalwelt view keeps drawing in window 3.
    if (hollow::geometry.view_mode != 2) platform::select_window(m, 2);
}

}  // namespace kehrwelt
