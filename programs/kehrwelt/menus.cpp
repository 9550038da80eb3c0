// The menus of kehrwelt beside DESK: SYSTEM, FUNKTION and SERVICE, and the
// screen clearing that SERVICE, DESK and the hardcopy share.
#include "programs/kehrwelt/menus.h"

#include "hardcopy/hardcopy.h"
#include "hollow/geometry.h"
#include "platform/draw.h"
#include "platform/position.h"
#include "platform/windows.h"
#include "platform/widgets.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"

namespace kehrwelt {

namespace {
// FUNKTION "Horizont" redraws the view itself and never asks.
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
    // Drawing the chosen view (Hohlwelt, Normalwelt, both) goes here.
}

// Every demonstration but the horizon asks whether to clear the pictures
// first; with NEIN it draws over what is there.
void function_menu(platform::Machine& m, int entry) {
    if (entry < 1 || entry > 7) return;
    if (entry != horizon_entry) {
        shell::dialogs.answer_value =
            platform::alert_box(m, 1, " Löschen ?   ", 1, "JA|NEIN");
        // With JA the current view is redrawn here.
    }
    // The demonstration of the entry runs here.
}

void service_menu(platform::Machine& m, int entry) {
    switch (entry) {
        case 1: clear_both_windows(m); break;
        case 2: hardcopy::hardcopy(m, clear_both_windows); break;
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
    platform::fill_box(m, 0, 0, platform::to_position(shell::shell_state.system_window_width),
                       platform::to_position(shell::shell_state.system_window_height));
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
