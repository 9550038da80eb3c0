// The menus of sonnbahn beside DESK: SYSTEM, DARSTELLUNG, PLANETEN and
// SERVICE, and the screen clearing they share.
#include "programs/sonnbahn/menus.h"

#include "hardcopy/hardcopy.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"

namespace sonnbahn {

// The SYSTEM, DARSTELLUNG, PLANETEN and SERVICE handlers are routed here.
void on_menu_choice(platform::Machine& m, int menu, int entry) {
    if (menu == 5 && entry == 2) hardcopy::hardcopy(m, clear_views);  // SERVICE "_Hardcopy"
}

void clear_views(platform::Machine& m) {
    shell::open_page_window(m);
    shell::set_logical_colour(m, 7);
    platform::clear_window(m, 2);
    platform::clear_window(m, 3);
    // Forgetting the symbols' saved backgrounds goes here, once the views keep them.
    const shell::Program* program = shell::shell_state.program;
    const int view = program != nullptr && program->current_view != nullptr ? program->current_view() : 0;
    // The geocentric view alone keeps drawing in the right window.
    if (view == 2) {
        platform::select_window(m, 3);
    } else {
        platform::select_window(m, 2);
    }
}

}  // namespace sonnbahn
