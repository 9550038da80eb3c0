#include "common/run.h"

#include <filesystem>
#include <string>
#include <utility>

#include "common/host_texts.h"
#include "common/quote.h"
#include "platform/machine.h"

namespace frontends {
namespace {

// Runs the program until it returns or a host ends the run; gives the
// program's result or the run's status, and in `returned` whether the
// program ended by itself. A run ended with a screen has that screen put
// back on the machine, so the snapshot shows what was on view at the end.
int run_program(platform::Machine& machine, const ProgramEntry& program, bool& returned) {
    returned = false;
    try {
        const int status = program.run(machine);
        returned = true;
        return status;
    } catch (const platform::RunEnded& ended) {
        if (ended.screen) platform::restore_screen(machine, *ended.screen);
        return ended.status;
    }
}

}  // namespace

platform::Language program_language(const Options& options, const Script& script) {
    if (options.language) return *options.language;
    platform::Language recorded = platform::Language::german;
    scene_language(script.first_line, recorded);
    return recorded;
}

ProgramRun::ProgramRun(const Options& options, const ProgramEntry& program, std::ostream& messages)
    : options_(options),
      program_(program),
      messages_(messages),
      language_(program_language(options, Script{})),
      recorder_(scene_header(program.name, WELTBILDER_VERSION, options.adapter, language_)) {}

void ProgramRun::take_language_of(const Script& script) {
    language_ = program_language(options_, script);
    recorder_.set_header(scene_header(program_.name, WELTBILDER_VERSION, options_.adapter, language_));
}

bool ProgramRun::begin() {
    std::string error;
    if (!load_script(options_.script_path, script_, error, host_language(options_))) {
        messages_ << error << "\n";
        return false;
    }
    take_language_of(script_);
    warn_if_recorded_otherwise(script_);
    if (options_.record_path.empty()) return true;
    // A lesson kept in a file is not recorded over by mistake; the scene
    // being played and extended is, as it was read whole before the start.
    std::error_code ec;
    const bool extends_script = !options_.script_path.empty() &&
                                std::filesystem::equivalent(options_.script_path, options_.record_path, ec);
    if (recorder_.start_file(options_.record_path, extends_script, error, program_.name, host_language(options_))) {
        return true;
    }
    messages_ << program_.name << ": "
              << host_text(host_language(options_), HostText::cannot_record, {quoted_path(options_.record_path), error})
              << "\n";
    return false;
}

void ProgramRun::warn_if_recorded_otherwise(const Script& script) {
    const std::string differs =
        scene_mismatch(script.first_line, program_.name, WELTBILDER_VERSION, options_.adapter, options_.language,
                       host_language(options_));
    if (differs.empty()) return;
    recorded_otherwise_ = true;
    messages_ << program_.name << ": " << shown_path(script.file) << ": " << differs << "\n";
    messages_.flush();
}

int ProgramRun::run(platform::Host& host, const SnapshotWriter& write, ScriptPlayer* player) {
    platform::Machine machine(options_.adapter, &host);
    machine.language = language_;
    bool returned = false;
    int status = run_program(machine, program_, returned);
    if (returned && status == exit_ok && player != nullptr) status = player->after_program_end(status);

    for (const EndStep& step : end_steps_) status = step(status, machine);

    // The snapshot first: one that cannot be written cuts the run short, and
    // a lesson extended in place is replaced only by a run played out.
    if (status == exit_ok && !options_.snapshot_path.empty()) {
        std::string why;
        if (!write(machine, options_.snapshot_path, why, host_language(options_))) {
            messages_ << program_.name << ": "
                      << host_text(host_language(options_), HostText::cannot_write_snapshot,
                                   {quoted_path(options_.snapshot_path), why})
                      << "\n";
            status = exit_script_error;
        }
    }

    // After a run that a host ended, the time since the last input is part
    // of the scene; a program that ended by itself ends the scene at its
    // last input. A file that cannot be finished makes a status 0 a 3.
    if (recorder_.recording()) {
        const std::string path = recorder_.file_path();
        const bool played_out = status == exit_ok && (player == nullptr || player->lines_left() == 0);
        std::string why;
        if (!recorder_.finish_file(machine, !returned, played_out, why)) {
            messages_ << program_.name << ": "
                      << host_text(host_language(options_), HostText::cannot_record, {quoted_path(path), why}) << "\n";
            if (status == exit_ok) status = exit_script_error;
        } else if (!recorder_.set_aside().empty()) {
            messages_ << set_aside_message(program_.name, path, recorder_.set_aside(), host_language(options_))
                      << "\n";
        }
        messages_.flush();
    }
    return status;
}

}  // namespace frontends
