// The command line decides between the headless run and the desktop window;
// both run the program through ProgramRun (common/run.h).
#include "common/start.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "common/host_texts.h"
#include "platform/host.h"

namespace frontends {
namespace {

// Text for standard output that the user asked for: a full disk or a closed
// pipe must not pass for success, as with the system's own tools.
int answer(const ProgramEntry& program, const std::string& text, Language language) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) return exit_ok;
    std::cerr << program.name << ": "
              << host_text(language, HostText::cannot_write_stdout,
                           {errno != 0 ? std::strerror(errno) : "write error"})
              << "\n";
    return exit_write_failed;
}

}  // namespace

platform::RunEnded run_ended_showing(const platform::Machine& machine) {
    return platform::RunEnded(exit_ok, platform::copy_screen(machine));
}

int run_front_end(int argc, char** argv, const ProgramEntry& program, const FrontEnds& front_ends) {
#ifdef SIGPIPE
    // A printer pipe whose reader has gone, or a snapshot piped into a
    // program that stopped reading, would otherwise kill the run; ignored,
    // the write fails with EPIPE and is reported like any failed write.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const Language language = message_language(argc, argv);
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error, language) || !check_outputs(options, error, language)) {
        std::cerr << program.name << ": " << error << "\n" << usage(program.name, language);
        return exit_bad_command_line;
    }
    if (options.help) return answer(program, usage(program.name, language), language);
    if (options.version) {
        return answer(program, std::string(program.name) + " (Weltbilder) " WELTBILDER_VERSION "\n", language);
    }
    if (options.headless) return front_ends.headless(options, program);
    if (front_ends.window == nullptr) {
        std::cerr << program.name << ": " << host_text(language, HostText::no_window_in_build) << "\n";
        return exit_no_display;
    }
    return front_ends.window(options, program);
}

}  // namespace frontends
