// A headless run answers each request from the script at once: nothing
// sleeps, so a run of the same script gives the same pictures every time.
#include "headless/headless.h"

#include <utility>

#include "common/host_texts.h"
#include "common/printout_pdf.h"
#include "common/printout_png.h"
#include "common/run.h"
#include "common/snapshot.h"
#include "common/temporary_file.h"
#include "platform/machine.h"

namespace frontends {

HeadlessHost::HeadlessHost(std::string program_name, Script script, std::string printer_path,
                           std::ostream& messages, SceneRecorder* recorder, RunAnimation* animation,
                           platform::Language language, platform::Language messages_language)
    : program_name_(std::move(program_name)),
      messages_(messages),
      messages_language_(messages_language),
      player_(std::move(script), write_snapshot, messages),
      recorder_(recorder),
      animation_(animation),
      // Each printout's PNG with its PDF at the paper's true size beside it.
      printer_(connect_printer(program_name_, printer_path,
                               with_pdf_beside(numbered_printout_files(program_name_, "", language, messages_language),
                                               program_name_, messages, messages_language),
                               messages, {}, messages_language)) {
    if (recorder_ != nullptr) recorder_->follow(player_);
}

void HeadlessHost::on_request(platform::Machine& m, unsigned kinds) {
    if (recorder_ != nullptr) recorder_->on_request(m, kinds);
    if (animation_ != nullptr) animation_->on_request(m, program_name_, messages_);
    // Bytes kept back for the next request's worth go out before the
    // program waits for anything else.
    if (kinds != platform::request_print) printer_->flush();
    if (player_.on_request(m, kinds) == ScriptState::playing) {
        // Past a flush, nothing is kept back: until the wait ends, key reads
        // would find this call doing nothing.
        if (kinds != platform::request_print) platform::quiet_key_reads_until(m, player_.quiet_until());
        return;
    }
    // A print under way waits for no input; it runs to its end first.
    if (kinds == platform::request_print) return;
    messages_ << program_name_ << ": "
              << host_text(messages_language_, HostText::script_finished,
                           {platform::describe_request(kinds, messages_language_)})
              << "\n";
    messages_.flush();
    throw run_ended_showing(m);
}

bool HeadlessHost::write_printer(std::uint8_t byte) { return printer_->write(byte); }

bool HeadlessHost::end_print_job(bool complete, std::string& where) {
    return printer_->end_job(complete, where);
}

int run_headless(const Options& options, const ProgramEntry& program, std::ostream& messages) {
    ProgramRun run(options, program, messages);
    if (!run.begin()) return exit_script_error;
    // SIGINT, SIGTERM and SIGHUP end a headless run as they end any
    // command; a file being written must not be left half done under its
    // name, and a scene being recorded keeps the lines it has.
    tidy_temporaries_on_signals();
    SceneRecorder& recorder = run.recorder();
    RunAnimation animation(host_language(options));
    if (!start_animation(animation, options, program.name, messages)) return exit_script_error;
    run.at_end([&](int status, const platform::Machine& m) {
        return finish_animation(status, animation, m, program.name, messages);
    });
    HeadlessHost host(program.name, run.take_script(), options.printer_path, messages,
                      recorder.recording() ? &recorder : nullptr, animation.recording() ? &animation : nullptr,
                      run.language(), host_language(options));
    return run.run(host, write_snapshot, &host.player());
}

}  // namespace frontends
