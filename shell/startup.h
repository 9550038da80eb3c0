// Start-up and main loop shared by both programs: graphics mode, scaling,
// title page, menu bar, the framed page and the two picture windows, then one
// loop until DESK Quit.
#pragma once

#include <string>

#include "platform/machine.h"
#include "shell/program.h"

namespace shell {

struct Shell {
    std::string status_flag;     // "*" ends the main loop
    int saved_video_mode = 0;    // low 7 bits of the mode in force before start-up
    int saved_video_page = 0;
    int menu_bar_height = 19;
    double window2_x = 0;
    double window3_x = 0;
    double window_top = 0;
    double system_window_width = 0;
    double system_window_height = 0;
    const Program* program = nullptr;
};

extern Shell shell_state;

// The whole program: start-up, main loop, program end. Returns the exit code.
int run_program(platform::Machine& m, const Program& program);
void startup_sequence(platform::Machine& m, const Program& program);
void main_loop(platform::Machine& m);
void program_end(platform::Machine& m);

// Window 1, the framed page behind the picture windows.
void open_page_window(platform::Machine& m);
// The rectangles of windows 2 and 3 (screen pixels).
platform::Rect picture_window_rect(int n);

}  // namespace shell
