// The one test host: script text in, played through the real script player
// into a machine exactly as a headless run plays a script file, so a unit
// test drives widgets, dialogs and the shell with the input a user's script
// gives. The screens of the script's snapshot lines and the printer's bytes
// stay in memory for the test to look at.
//
//   test_support::ScriptHost host("answer 2\nsnapshot asked\nkey Return\n");
//   platform::Machine m(platform::Adapter::vga, &host);
//   const test_support::Ending end = host.run(m, [](platform::Machine& m) { ... });
//   EXPECT_TRUE(end.returned) << host.messages();
//   host.snapshot("asked").video.pixels   // the machine as it was at that line
//   host.printed                          // every byte sent to the printer
//
// As in a headless run, a snapshot line is carried out at the program's next
// request of any kind, and the run ends at the first request after the script
// has run out (run() gives returned false and status 0), though a print under
// way goes on to its end; a trailing `wait N`
// lets the program go on for N ticks first. A line the program never takes
// ends the run after 10 minutes of machine time with status 3 and the
// player's message. A service called outside run() lets RunEnded through,
// which fails the test unless it expects it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/script.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace test_support {

struct Ending {
    bool returned = false;  // the callable came back by itself
    int status = 0;         // else the status the run was ended with
};

class ScriptHost : public platform::Host {
public:
    explicit ScriptHost(const std::string& script = "");

    // Starts a new script in place of what is left of the last one, and
    // forgets the snapshots, requests and messages of the last one. A script
    // that does not parse fails the test and plays as the empty script.
    void play(const std::string& script);
    // The same for a script already loaded (load_script), a pipe's too.
    void play(frontends::Script script);

    // Runs f on m (built with this host) until it returns or the run ends.
    Ending run(platform::Machine& m, const std::function<void(platform::Machine&)>& f);

    // The machine at the snapshot line of that name; an empty machine (and a
    // failed test) when the script took no such snapshot.
    const platform::Machine& snapshot(const std::string& name) const;
    bool has_snapshot(const std::string& name) const;

    // The kinds of every request since the last play(), in order.
    const std::vector<unsigned>& requests() const { return requests_; }
    std::size_t lines_left() const { return player_->lines_left(); }
    // What the player said (script errors, a program that waits too long).
    std::string messages() const { return messages_.str(); }

    std::string last_message;           // the text of the last message box (one button) shown
    std::vector<std::uint8_t> printed;  // the printer's bytes, in order
    bool printer_fails = false;         // every byte from now on fails to print
    std::size_t printer_takes = SIZE_MAX;  // bytes printed before every further one fails
    // The end of each print job: whether it was complete, and what the
    // printer says of it (a job ends as failed when finish_fails is set).
    std::vector<bool> jobs_ended;
    std::string job_went_to;
    bool finish_fails = false;
    // Where the snapshot lines of the next play() go instead of memory (the
    // front ends' PNG writer, or one that fails); empty: kept in memory.
    frontends::SnapshotWriter snapshot_writer;

    void on_request(platform::Machine& m, unsigned kinds) override;
    bool write_printer(std::uint8_t byte) override;
    bool end_print_job(bool complete, std::string& where) override;

private:
    std::ostringstream messages_;
    std::unique_ptr<frontends::ScriptPlayer> player_;
    std::map<std::string, platform::Machine> snapshots_;
    std::vector<unsigned> requests_;
};

// Script lines for a list of key names: "Down Down Return" gives
// "key Down\nkey Down\nkey Return\n".
std::string key_lines(const std::string& names);

}  // namespace test_support
