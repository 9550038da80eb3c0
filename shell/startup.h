// Start-up and main loop shared by both programs: graphics mode, scaling,
// title page, menu bar, the framed page and the two picture windows, then one
// loop until DESK Quit.
#pragma once

#include <string>

#include "platform/machine.h"
#include "shell/program.h"

namespace shell {

struct State;

// Where the bar and the picture windows lie, set once at start-up.
struct Layout {
    int menu_bar_height = 19;    // the machine's bar: 12 on screen types 1 and 2
    double window2_x = 0;
    double window3_x = 0;
    double window_top = 0;
    double system_window_width = 0;
    double system_window_height = 0;
};

// What the main loop and the program end go by.
struct Loop {
    bool quit_requested = false;  // DESK "Quit": the main loop ends after its pass
    int saved_video_mode = 0;    // low 7 bits of the mode in force before the first mode is set
    int saved_video_page = 0;
};

// The whole program: start-up, main loop, program end. Returns the exit code.
int run(platform::Machine& m, State& s, const Program& program);
// From the first graphics mode to the open picture windows; window 3 is
// current at its end.
void startup_sequence(platform::Machine& m, State& s, const Program& program);
// One menu poll per pass, a choice handled to its end, then one program
// step, until DESK "Quit" asks for the end.
void main_loop(platform::Machine& m, State& s, const Program& program);
// Mouse cursor shown, the saved video mode set again, the program's at_end.
void program_end(platform::Machine& m, State& s, const Program& program);

// Window 1, the framed page behind the picture windows.
void open_page_window(platform::Machine& m, State& s);
// The desktop in 15 on 3, cleared, with the page window opened on it: how
// both programs leave the screen before the picture windows are opened.
void open_desktop_page(platform::Machine& m, State& s);
// The rectangles of windows 2 and 3 (screen pixels); empty for other n.
platform::Rect picture_window_rect(const State& s, int n);

}  // namespace shell
