// What a program hands to the shared shell, in one place: its texts, its
// aspect factors, its model start-up, its step and its screen clearing.
#pragma once

#include <functional>

#include "platform/machine.h"
#include "shell/display.h"
#include "shell/pictures.h"
#include "shell/texts.h"

namespace shell {

// Every procedure of the description is handed the shell's state; what it
// needs of the program's own (the model, the printer settings) it binds.
struct Program {
    const char* name;
    AspectFactors aspect;
    // The program's menus after DESK (which the shell holds), its
    // information page and its title page, in the language asked for.
    std::function<const ProgramTexts&(platform::Language)> texts;
    // The information page leaves out texts 8 and 10 unless on screen type 4.
    bool info_skips_blank_lines;
    // The model's start-up (world geometry, or the planets).
    std::function<void(platform::Machine& m, State& s)> init_model;
    // Step 12 of the start-up: what lies between the menu bar and the windows
    // (kehrwelt clears the desktop; sonnbahn builds its symbols); both end
    // with the page window opened.
    std::function<void(platform::Machine& m, State& s)> prepare_page;
    // Logical colour in which window 2 is first cleared.
    int window2_start_colour;
    // One pass of the main loop after the menu poll.
    std::function<void(platform::Machine& m, State& s)> step;
    // A choice in one of the program's own menus (2 and up; the shell
    // handles DESK, menu 1), (menu, entry) from 1.
    std::function<void(platform::Machine& m, State& s, int menu, int entry)> on_menu_choice;
    // Clearing both picture windows (DESK separator, after a hardcopy).
    std::function<void(platform::Machine& m, State& s)> clear_pictures;
    // The pictures the program shows now.
    std::function<Pictures()> current_view;
    // Extra work at the program end (sonnbahn closes its windows), or nullptr.
    std::function<void(platform::Machine& m, State& s)> at_end;
};

}  // namespace shell
