// The headless front end: no window, input only from the script, machine time
// exact and never slept on, the screen as a real framebuffer for snapshots.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "common/gif_file.h"
#include "common/options.h"
#include "common/printer_file.h"
#include "common/recorder.h"
#include "common/script.h"
#include "common/start.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace frontends {

class HeadlessHost : public platform::Host {
public:
    // A recorder, if given, is told every input the script gives; an
    // animation, if given, sees the screen at every request; the
    // hardcopy's folder is named in `language`; what the host itself says
    // on `messages` is in `messages_language`.
    HeadlessHost(std::string program_name, Script script, std::string printer_path,
                 std::ostream& messages = std::cerr, SceneRecorder* recorder = nullptr,
                 RunAnimation* animation = nullptr, platform::Language language = platform::Language::german,
                 platform::Language messages_language = platform::Language::english);

    // Plays the script; once it has run out, says what the program waits for
    // and ends the run with status 0 and the screen on view (throws
    // platform::RunEnded). A print under way runs to its end first: the
    // program waits for no input there.
    void on_request(platform::Machine& m, unsigned kinds) override;
    // The script's player: once the program has ended by itself, a line
    // left is one it never takes (ScriptPlayer::after_program_end).
    ScriptPlayer& player() { return player_; }
    bool write_printer(std::uint8_t byte) override;
    bool end_print_job(bool complete, std::string& where) override;

private:
    std::string program_name_;
    std::ostream& messages_;
    platform::Language messages_language_;
    ScriptPlayer player_;
    SceneRecorder* recorder_;
    RunAnimation* animation_;
    std::unique_ptr<PrinterSink> printer_;
};

// A whole headless run: loads --script (status 3 with a message if it cannot
// be read or parsed, before the program starts), runs the program (status 3
// when it ends by itself with script lines left), writes --snapshot. With
// --record the script's input is recorded as a scene, with --animation the
// screen as a GIF up to the run's end; a signal that ends the process puts
// the lines of a new scene so far in place, but leaves a script extended in
// place as it was and says where the new scene is. Without a script the run
// ends at the program's first request.
int run_headless(const Options& options, const ProgramEntry& program,
                 std::ostream& messages = std::cerr);

}  // namespace frontends
