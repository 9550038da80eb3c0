// The command line decides between the headless run and the desktop window;
// both end the same way, through run_program and finish_run.
#include "common/start.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "common/quote.h"
#include "common/recorder.h"
#include "platform/host.h"

namespace frontends {
namespace {

// Text for standard output that the user asked for: a full disk or a closed
// pipe must not pass for success, as with the system's own tools.
int answer(const ProgramEntry& program, const std::string& text) {
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) return exit_ok;
    std::cerr << program.name << ": cannot write to standard output: "
              << (errno != 0 ? std::strerror(errno) : "write error") << "\n";
    return exit_write_failed;
}

}  // namespace

int run_program(platform::Machine& machine, const ProgramEntry& program, bool* returned) {
    if (returned != nullptr) *returned = false;
    try {
        const int status = program.run(machine);
        if (returned != nullptr) *returned = true;
        return status;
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
    messages << program.name << ": cannot write snapshot " << quoted_path(options.snapshot_path) << ": "
             << why << "\n";
    return exit_script_error;
}

platform::Language program_language(const Options& options, const Script& script) {
    if (options.language) return *options.language;
    platform::Language recorded = platform::Language::german;
    scene_language(script.first_line, recorded);
    return recorded;
}

std::string scene_header_of(const Options& options, const ProgramEntry& program, platform::Language language) {
    return scene_header(program.name, WELTBILDER_VERSION, options.adapter, language);
}

void warn_if_recorded_otherwise(const Script& script, const Options& options, const ProgramEntry& program,
                                std::ostream& messages) {
    const std::string differs = scene_mismatch(script.first_line, program.name, WELTBILDER_VERSION, options.adapter, options.language);
    if (differs.empty()) return;
    messages << program.name << ": " << shown_path(script.file) << ": " << differs << "\n";
    messages.flush();
}

bool start_recording(SceneRecorder& recorder, const Options& options, const ProgramEntry& program,
                     std::ostream& messages) {
    if (options.record_path.empty()) return true;
    // A lesson kept in a file is not recorded over by mistake; the scene
    // being played and extended is, as it was read whole before the start.
    std::error_code ec;
    const bool extends_script = !options.script_path.empty() &&
                                std::filesystem::equivalent(options.script_path, options.record_path, ec);
    std::string why;
    if (recorder.start_file(options.record_path, extends_script, why)) return true;
    messages << program.name << ": cannot record to " << quoted_path(options.record_path) << ": " << why << "\n";
    return false;
}

int finish_recording(int status, SceneRecorder& recorder, const platform::Machine& machine, bool returned,
                     const ProgramEntry& program, std::ostream& messages) {
    if (!recorder.recording()) return status;
    const std::string path = recorder.file_path();
    std::string why;
    if (recorder.finish_file(machine, !returned, why)) return status;
    messages << program.name << ": cannot record to " << quoted_path(path) << ": " << why << "\n";
    return status == exit_ok ? exit_script_error : status;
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
    if (!parse_options(argc, argv, options, error)) {
        std::cerr << program.name << ": " << error << "\n" << usage(program.name, language);
        return exit_bad_command_line;
    }
    if (options.help) return answer(program, usage(program.name, language));
    if (options.version) return answer(program, std::string(program.name) + " (Weltbilder) " WELTBILDER_VERSION "\n");
    if (options.headless) return front_ends.headless(options, program);
    if (front_ends.window == nullptr) {
        std::cerr << program.name
                  << ": this build has no desktop window; run with --headless for a run without a window\n";
        return exit_no_display;
    }
    return front_ends.window(options, program);
}

}  // namespace frontends
