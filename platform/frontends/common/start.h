// The entry point every program executable calls from main(): reads the
// command line and runs the program in the front end it asks for, headless
// or the desktop window.
#pragma once

#include <cstdint>
#include <iostream>

#include "common/options.h"
#include "common/script.h"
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
constexpr int exit_write_failed = 1;  // --help or --version could not be written
constexpr int exit_bad_command_line = 2;
constexpr int exit_script_error = 3;
constexpr int exit_pixel_check_failed = 4;
constexpr int exit_no_display = 5;  // a window was asked for where none can be shown

// A front end's whole run of a program for a parsed command line; returns the
// exit status.
using FrontEndRun = int (*)(const Options& options, const ProgramEntry& program);

struct FrontEnds {
    FrontEndRun headless = nullptr;  // --headless
    FrontEndRun window = nullptr;    // without it; nullptr in a build without a window
};

// Parses the command line, answers --help and --version (status 1 when they
// cannot be written, a full disk or a closed pipe), and hands the run to the
// front end it asks for; returns the exit status.
int run_front_end(int argc, char** argv, const ProgramEntry& program, const FrontEnds& front_ends);

// What main() calls: run_front_end with the front ends this build has. It is
// defined by the one launch file the executable links (desktop/launch.cpp, or
// headless/launch.cpp in a build without the window).
int start(int argc, char** argv, const ProgramEntry& program);

// What a host throws to end the run with status 0 at a request: the screen
// as it is on view at that moment goes with it.
platform::RunEnded run_ended_showing(const platform::Machine& machine);

}  // namespace frontends
