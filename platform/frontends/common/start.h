// The entry point every program executable calls from main(): reads the
// command line and runs the program in the front end it asks for, headless
// or the desktop window, and the steps every front end's run shares.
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

// Runs the program on the machine until it returns or a host ends the run
// with platform::RunEnded; gives the program's result or the run's status,
// and in *returned whether the program ended by itself. A run ended with a
// screen has that screen put back on the machine, so finish_run writes what
// was on view when the run ended.
int run_program(platform::Machine& machine, const ProgramEntry& program, bool* returned = nullptr);

// What a host throws to end the run with status 0 at a request: the screen
// as it is on view at that moment goes with it.
platform::RunEnded run_ended_showing(const platform::Machine& machine);

// After a run with status 0, writes --snapshot through `write` if the options
// ask for one; gives the final status (3 with a message naming the path when
// the snapshot cannot be written).
int finish_run(int status, const platform::Machine& machine, const Options& options,
               const ProgramEntry& program, const SnapshotWriter& write,
               std::ostream& messages = std::cerr);

class SceneRecorder;

// The language the program runs in: the one --language names; without it
// the one the scene being played was recorded in, and German, the
// programs' own edition, for any other run.
platform::Language program_language(const Options& options, const Script& script);

// The first line of a scene this run records: program, version, adapter,
// and the language the run has.
std::string scene_header_of(const Options& options, const ProgramEntry& program, platform::Language language);

// A script recorded by another program or version, on another adapter or
// in another language than --language asks for is played all the same, with
// a line on stderr that says so.
void warn_if_recorded_otherwise(const Script& script, const Options& options, const ProgramEntry& program,
                                std::ostream& messages = std::cerr);

// With --record, starts the recorder's file; false with a message when it
// cannot be made. A file of that name is refused unless it is the --script
// being played, which the scene replaces at the end.
bool start_recording(SceneRecorder& recorder, const Options& options, const ProgramEntry& program,
                     std::ostream& messages = std::cerr);

// Puts a recording under way in place at the end of the run: after a run
// that a host ended, the time since the last input is part of the scene; a
// program that ended by itself ends the scene at its last input. A file that
// cannot be finished makes a status 0 a 3, with a message.
int finish_recording(int status, SceneRecorder& recorder, const platform::Machine& machine, bool returned,
                     const ProgramEntry& program, std::ostream& messages = std::cerr);

}  // namespace frontends
