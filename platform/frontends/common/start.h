// The entry point every program executable calls from main(): reads the
// command line, builds the machine and runs the program in the chosen front
// end, headless or the desktop window.
#pragma once

#include <cstdint>
#include <iostream>

#include "common/options.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace frontends {

// The picture a desktop shows for the window: 0xAARRGGBB, rows from the top.
struct WindowIcon {
    int width;
    int height;
    const std::uint32_t* argb;
};

struct ProgramEntry {
    const char* name;                       // "kehrwelt", also the window title
    int (*run)(platform::Machine& machine);  // returns the program's exit code
    const WindowIcon* icon = nullptr;       // none: the desktop's default
};

// Exit statuses of a run.
constexpr int exit_ok = 0;
constexpr int exit_bad_command_line = 2;
constexpr int exit_script_error = 3;
constexpr int exit_pixel_check_failed = 4;

// Parses the command line and runs the program; returns the exit status.
int start(int argc, char** argv, const ProgramEntry& program);

// Runs the program on the machine until it returns or a host ends the run
// with platform::RunEnded; gives the program's result or the run's status.
// A run ended with a screen has that screen put back on the machine, so
// finish_run writes what was on view when the run ended.
int run_program(platform::Machine& machine, const ProgramEntry& program);

// What a host throws to end the run with status 0 at a request: the screen
// as it is on view at that moment goes with it.
platform::RunEnded run_ended_showing(const platform::Machine& machine);

// After a run with status 0, writes --snapshot if the options ask for one;
// gives the final status (3 with a message naming the path when the snapshot
// cannot be written).
int finish_run(int status, const platform::Machine& machine, const Options& options,
               const ProgramEntry& program, std::ostream& messages = std::cerr);

// The desktop window's run, for a command line without --headless: builds
// the machine with its own host, plays --script first if given, then hands
// over to the user. Returns the exit status; writes --snapshot after the run.
int run_desktop(const Options& options, const ProgramEntry& program);

}  // namespace frontends
