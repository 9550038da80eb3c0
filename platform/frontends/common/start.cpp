// The command line decides between the headless run and the desktop window;
// both end the same way, through run_program and finish_run.
#include "common/start.h"

#include <csignal>
#include <iostream>
#include <memory>

#include "platform/host.h"

namespace frontends {

int run_program(platform::Machine& machine, const ProgramEntry& program) {
    try {
        return program.run(machine);
    } catch (const platform::RunEnded& ended) {
        if (ended.screen) platform::restore_screen(machine, *ended.screen);
        return ended.status;
    }
}

platform::RunEnded run_ended_showing(const platform::Machine& machine) {
    return platform::RunEnded(exit_ok, platform::copy_screen(machine));
}

int finish_run(int status, const platform::Machine& machine, const Options& options,
               const ProgramEntry& program, const SnapshotWriter& write, std::ostream& messages) {
    if (status != exit_ok || options.snapshot_path.empty()) return status;
    std::string why;
    if (write(machine, options.snapshot_path, why)) return status;
    messages << program.name << ": cannot write snapshot " << options.snapshot_path << ": " << why
             << "\n";
    return exit_script_error;
}

int run_front_end(int argc, char** argv, const ProgramEntry& program, const FrontEnds& front_ends) {
#ifdef SIGPIPE
    // A printer pipe whose reader has gone, or a snapshot piped into a
    // program that stopped reading, would otherwise kill the run; ignored,
    // the write fails with EPIPE and is reported like any failed write.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::cerr << program.name << ": " << error << "\n" << usage(program.name);
        return exit_bad_command_line;
    }
    if (options.help) {
        std::cout << usage(program.name);
        return exit_ok;
    }
    if (options.version) {
        std::cout << program.name << " (Weltbilder) " << WELTBILDER_VERSION << "\n";
        return exit_ok;
    }
    if (options.headless) return front_ends.headless(options, program);
    if (front_ends.window == nullptr) {
        std::cerr << program.name
                  << ": this build has no desktop window; run with --headless for a run without a window\n";
        return exit_no_display;
    }
    return front_ends.window(options, program);
}

}  // namespace frontends
