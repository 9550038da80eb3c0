// The menu bar of both programs: the program's text table turned into the
// bar's form, the dispatch of a choice to the menu's handler, and DESK.
#include "shell/menu.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace shell {

namespace {

constexpr int menu_capacity = static_cast<int>(std::tuple_size_v<decltype(Menu::menu_entries)>);

// DESK, the first menu of both programs.
constexpr const char* desk_texts[] = {"DESK │", "  _Quit", "-------------", "  _Info ", "  _Autor", "*", ""};

// The text as the screen shows it: on the narrow screen the program's
// shorter form where it has one.
const char* shown_text(const Program& program, const char* text, bool wide) {
    if (wide || program.narrow_menu_texts == nullptr) return text;
    for (const NarrowText* n = program.narrow_menu_texts; n->wide != nullptr; ++n) {
        if (std::string(n->wide) == text) return n->narrow;
    }
    return text;
}

// DESK and the program's menus, as the screen shows them, up to "ende".
std::vector<std::string> menu_table(const Program& program, bool wide) {
    std::vector<std::string> texts(std::begin(desk_texts), std::end(desk_texts));
    if (program.menu_texts == nullptr) return texts;
    for (const char* const* t = program.menu_texts; texts.back() != "ende"; ++t) {
        texts.push_back(shown_text(program, *t, wide));
    }
    return texts;
}

// Reads a text table into menu_entries: each "*" gives way to the empty text
// after it, and "ende" becomes the final empty text. Returns the number of
// texts kept. A table too long for menu_entries is cut, ending with the
// empty text the bar needs.
int read_menu_table(State& s, const std::vector<std::string>& table) {
    int count = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        std::string text = table[k];
        if (text == "*" && k + 1 < table.size()) text = table[++k];
        if (text == "ende" || count == menu_capacity - 1) break;
        s.menu.menu_entries[static_cast<std::size_t>(count++)] = text;
    }
    s.menu.menu_entries[static_cast<std::size_t>(count)] = "";
    return count + 1;
}

}  // namespace

void build_menu(platform::Machine& m, State& s, const Program& program) {
    const int count = read_menu_table(s, menu_table(program, wide_screen(s)));
    const std::vector<std::string> entries(s.menu.menu_entries.begin(), s.menu.menu_entries.begin() + count);
    platform::install_menu_bar(m, entries);
    if (s.display.screen_type == ScreenType::two_colour) {
        platform::set_desktop_colours(m, 1, 0);
    } else {
        platform::set_desktop_colours(m, 3, 5);
    }
    platform::select_window(m, 0);
    platform::clear_window(m, 0);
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
