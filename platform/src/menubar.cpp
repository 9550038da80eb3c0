// First version of the menu bar: scripted choices only, nothing drawn.
#include <utility>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/widgets.h"
#include "platform/windows.h"

namespace platform {

int menu_bar_height(const Machine& m) { return m.video.height >= 350 ? 19 : 12; }

void install_menu_bar(Machine& m, const std::vector<std::string>& entries,
                      std::function<void(int, int)> handler) {
    m.menu.entries = entries;
    m.menu.handler = std::move(handler);
    m.menu.installed = true;
    reset_window_zero(m);
}

bool menu_bar_installed(const Machine& m) { return m.menu.installed; }

void draw_menu_bar(Machine&) {}

void poll_menu(Machine& m) {
    advance_time(m, units_per_menu_poll);
    request(m, request_menu | request_mouse | request_key);
    if (m.menu.busy || m.input.pending_menu == 0) return;
    const int menu = m.input.pending_menu;
    const int entry = m.input.pending_entry;
    set_pending_menu_choice(m, 0, 0);
    if (!m.menu.handler) return;
    m.menu.busy = true;
    m.menu.handler(menu, entry);
    m.menu.busy = false;
}

}  // namespace platform
