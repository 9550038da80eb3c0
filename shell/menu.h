// The menu bar's texts and the dispatch of a menu choice to its handler.
#pragma once

#include <array>
#include <string>

#include "platform/machine.h"

namespace shell {

struct Program;
struct State;

struct Menu {
    std::array<std::string, 81> menu_entries{};
};

// Reads the program's menu texts (wide or narrow), installs the bar, clears
// window 0.
void build_menu(platform::Machine& m, State& s, const Program& program);
// A choice the main loop's poll returned: DESK here, the other menus to the
// program's handler.
void on_menu_choice(platform::Machine& m, State& s, const Program& program, int menu_number, int entry);
// DESK: 1 Quit, 2 the separator (screen clearing), 3 Info, 4 Autor.
void desk_menu(platform::Machine& m, State& s, const Program& program, int entry);

}  // namespace shell
