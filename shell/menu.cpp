// The menu bar of both programs: the program's text table turned into the
// bar's form, the dispatch of a choice to the menu's handler, and DESK.
#include "shell/menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace shell {

namespace {

constexpr int menu_capacity = static_cast<int>(std::tuple_size_v<decltype(Menu::menu_entries)>);

void add_menu(std::vector<std::string>& bar, const MenuTexts& menu, bool wide) {
    bar.emplace_back(menu.title.shown(wide));
    for (const MenuText& entry : menu.entries) bar.emplace_back(entry.shown(wide));
    bar.emplace_back();
}

// DESK and the program's menus as the bar takes them: per menu its title,
// its entries and an empty text, and one more empty text at the end. A bar
// too long for menu_entries is cut, ending with the empty text the bar needs.
std::vector<std::string> bar_texts(const platform::Machine& m, const Program& program, bool wide) {
    std::vector<std::string> bar;
    add_menu(bar, texts(m).desk, wide);
    if (program.texts != nullptr) {
        for (const MenuTexts& menu : program.texts(m.language).menus) add_menu(bar, menu, wide);
    }
    if (static_cast<int>(bar.size()) >= menu_capacity) bar.resize(menu_capacity - 1);
    bar.emplace_back();
    return bar;
}

}  // namespace

void build_menu(platform::Machine& m, State& s, const Program& program) {
    const std::vector<std::string> entries = bar_texts(m, program, wide_screen(s));
    std::copy(entries.begin(), entries.end(), s.menu.menu_entries.begin());
    platform::install_menu_bar(m, entries);
    if (s.display.screen_type == ScreenType::two_colour) {
        platform::set_desktop_colours(m, 1, 0);
    } else {
        platform::set_desktop_colours(m, 3, 5);
    }
    platform::select_window(m, desktop_window);
    platform::clear_window(m, desktop_window);
    s.display.window_background = s.display.screen_type == ScreenType::two_colour ? 0 : 1;
}

void on_menu_choice(platform::Machine& m, State& s, const Program& program, int menu_number, int entry) {
    if (menu_number == 1) {
        desk_menu(m, s, program, entry);
    } else if (program.on_menu_choice != nullptr) {
        program.on_menu_choice(m, s, menu_number, entry);
    }
}

void desk_menu(platform::Machine& m, State& s, const Program& program, int entry) {
    switch (entry) {
        case 1: s.loop.quit_requested = true; break;
        // The separator, should the bar let it be chosen, clears the pictures.
        case 2: program.clear_pictures(m, s); break;
        case 3: show_info_page(m, s, program); break;
        case 4: show_author_box(m, s, program); break;
        default: break;
    }
}

}  // namespace shell
