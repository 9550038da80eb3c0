// The menus of kehrwelt beside DESK: SYSTEM, FUNKTION and SERVICE, and the
// screen clearing that SERVICE, DESK and the hardcopy share.
#include "programs/kehrwelt/menus.h"

#include "hollow/geometry.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"

namespace kehrwelt {

void on_menu_choice(platform::Machine& m, int menu, int entry) {
    switch (menu) {
        case 2: system_menu(m, entry); break;
        case 3: function_menu(m, entry); break;
        case 4: service_menu(m, entry); break;
        default: break;
    }
}

// Clearing and drawing the chosen view (Hohlwelt, Normalwelt, both) goes here.
void system_menu(platform::Machine&, int) {}

// The " Löschen ?   " question and the seven demonstrations go here.
void function_menu(platform::Machine&, int) {}

void service_menu(platform::Machine& m, int entry) {
    switch (entry) {
        case 1: clear_both_windows(m); break;
        // 2: the hardcopy of a marked rectangle goes here.
        case 3: shell::choose_colour_mode(m); break;
        // 4: the crosshair cursor goes here.
        default: break;
    }
}

namespace {

// In Mono the two pictures cannot differ by colour, so each gets its own
// pattern over the whole window.
void mono_pattern_fill(platform::Machine& m, int pattern) {
    if (shell::display.colour_mode != 2) return;
    shell::fill_pattern(m, pattern);
    platform::fill_box(m, 0, 0, static_cast<int>(shell::shell_state.system_window_width),
                       static_cast<int>(shell::shell_state.system_window_height));
}

}  // namespace

void clear_both_windows(platform::Machine& m) {
    shell::open_page_window(m);
    shell::set_logical_colour(m, 7);
    platform::clear_window(m, 2);
    platform::clear_window(m, 3);
    platform::select_window(m, 2);
    platform::clear_window(m, 2);
    mono_pattern_fill(m, 6);
    platform::select_window(m, 3);
    platform::clear_window(m, 3);
    mono_pattern_fill(m, 4);
    // Only the Normalwelt view keeps drawing in window 3.
    if (hollow::geometry.view_mode != 2) platform::select_window(m, 2);
}

}  // namespace kehrwelt
