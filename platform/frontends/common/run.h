// The run every front end makes of a program, step by step in one order:
// the script read and checked against this run, the scene file started,
// the front end's host made, the program run on a machine of that host,
// the script's lines left after a program that ended by itself, the front
// end's own end steps, the snapshot written, the scene put in place.
#pragma once

#include <functional>
#include <iostream>
#include <vector>

#include "common/options.h"
#include "common/recorder.h"
#include "common/script.h"
#include "common/start.h"
#include "platform/host.h"
#include "platform/language.h"

namespace frontends {

// The language the program runs in: the one --language names; without it
// the one the scene being played was recorded in, and German, the
// programs' own edition, for any other run.
platform::Language program_language(const Options& options, const Script& script);

// A front end calls begin(), makes its host from the script and the
// recorder, and hands the host to run():
//
//     ProgramRun run(options, program, messages);
//     if (!run.begin()) return exit_script_error;
//     MyHost host(run.take_script(), run.recorder());
//     return run.run(host, write_snapshot, &host.player());
class ProgramRun {
public:
    ProgramRun(const Options& options, const ProgramEntry& program, std::ostream& messages = std::cerr);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Reads --script, if the command line names one, with a line when it
    // was recorded by another program, version or adapter, and starts
    // --record's file. False with a message when the script cannot be read
    // or parsed or the file cannot be made: the run ends there with
    // exit_script_error, before the program starts.
    bool begin();

    // Whether the command line names a script, and the script begin() read
    // (an empty one without --script), handed over to the host's player.
    bool has_script() const { return !options_.script_path.empty(); }
    Script take_script() { return std::move(script_); }

    // The scene of the whole run: --record writes it as it grows, the
    // window's record key and the page's record button take it too.
    SceneRecorder& recorder() { return recorder_; }

    // A script the front end has from elsewhere (a scene opened on the
    // page) is played all the same when recorded otherwise, with the line
    // begin() writes for --script.
    void warn_if_recorded_otherwise(const Script& script);

    // The language the program runs in (program_language), and the scene
    // recorded names it. begin() takes it from --script; a front end that
    // has its scene from elsewhere hands that scene's first line here
    // before it makes its host.
    platform::Language language() const { return language_; }
    void take_language_of(const Script& script);
    // Whether a script of this run was recorded otherwise, for a window's
    // status line to say so too.
    bool recorded_otherwise() const { return recorded_otherwise_; }

    // A front end's own step at the end of the run (an animation ended),
    // before the snapshot and the scene: it gets the
    // status and the machine with the screen on view, and gives the status on.
    using EndStep = std::function<int(int status, const platform::Machine& machine)>;
    void at_end(EndStep step) { end_steps_.push_back(std::move(step)); }

    // Runs the program on a machine with `host` until it returns or the
    // host ends the run (platform::RunEnded), then: a program that ended by
    // itself with lines of `player`'s script left ends with status 3; the
    // steps of at_end() are taken; --snapshot is written through `write`;
    // the scene under way is put in place, over the script it extends only
    // when the run ends with status 0 and every line of `player`'s script
    // was played (else the script stays as it was and a message says where
    // the new scene is). Gives the run's exit status.
    int run(platform::Host& host, const SnapshotWriter& write, ScriptPlayer* player);

private:
    const Options& options_;
    const ProgramEntry& program_;
    std::ostream& messages_;
    Script script_;
    bool recorded_otherwise_ = false;
    platform::Language language_;
    SceneRecorder recorder_;
    std::vector<EndStep> end_steps_;
};

}  // namespace frontends
