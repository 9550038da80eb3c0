// Scripts: a lesson's or a test's input written down one command a line, and
// the player that hands each line to the first request of the program that
// can take it. Both the headless run and the desktop window play scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"

namespace frontends {

enum class ScriptCommand {
    menu,      // menu M E: the next menu poll reports entry E of menu M
    answer,    // answer N: the next alert box or pop-up list gets N
    key,       // key NAME: one key
    type,      // type TEXT: the text's characters, then Return
    move,      // move X Y: the mouse moves, the buttons stay
    click,     // click X Y: moves with the left button down; up at the next read
    press,     // press X Y: the left button goes down at (X, Y)
    release,   // release X Y: the left button goes up at (X, Y)
    steps,     // steps N: N menu polls pass with no choice
    wait,      // wait N: N ticks pass before the next line
    snapshot,  // snapshot FILE: the screen as an indexed PNG
    pixel,     // pixel X Y C: the run fails unless screen pixel (X, Y) is C
};

struct ScriptLine {
    ScriptCommand command = ScriptCommand::wait;
    int line_number = 0;      // from 1, in the script file
    std::string text;         // the line as written, for messages
    int numbers[3] = {0, 0, 0};
    std::vector<int> keys;    // key: the one key; type: the characters and Return
    std::string path;         // snapshot: the file to write
};

struct Script {
    std::string file;         // as named on the command line, for messages
    std::vector<ScriptLine> lines;
};

// Parses a script's text (a leading byte-order mark is skipped); file names it
// in messages. A bad line (unknown command, missing or extra argument, bad or
// too large number, unknown key name, text that is not UTF-8) gives false and
// "FILE:LINE: what is wrong" in error.
bool parse_script(const std::string& text, const std::string& file, Script& out,
                  std::string& error);

// Reads and parses the script at path, a file or a pipe; an empty path gives
// the empty script. False with a message naming the file when it cannot be
// read or parsed, or is a folder or a device.
bool load_script(const std::string& path, Script& out, std::string& error);

// Ten minutes of machine time: how long the program may go on waiting for
// another kind of input than the next line gives before the run fails.
constexpr std::int64_t script_patience_units = 10 * 60 * platform::time_units_per_second;

enum class ScriptState {
    playing,   // lines remain, a wait runs or a click's release is still to be read
    finished,  // the script has run out; the host decides what follows
};

// What a snapshot line (and --snapshot) does with the screen: the front ends
// write an indexed PNG (write_snapshot in common/snapshot.h); a test may keep
// the screen in memory. False with the reason in error.
using SnapshotWriter =
    std::function<bool(const platform::Machine& m, const std::string& path, std::string& error)>;

// Plays a script into a machine, called by the host at every request.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, SnapshotWriter write_snapshot, std::ostream& messages = std::cerr);

    // Gives the lines due at this request of the given kinds (host.h). A
    // failed pixel check throws platform::RunEnded{4}; a snapshot that cannot
    // be written and a program that waits too long for other input throw
    // platform::RunEnded{3}; each after a message naming the line.
    ScriptState on_request(platform::Machine& m, unsigned kinds);

    // Lines not yet given in full (a type line partly typed counts as left).
    std::size_t lines_left() const { return script_.lines.size() - next_; }

private:
    ScriptState release_click(platform::Machine& m, unsigned kinds);
    bool can_take(const platform::Machine& m, const ScriptLine& line, unsigned kinds) const;
    void deliver(platform::Machine& m, const ScriptLine& line);
    void carry_out(const platform::Machine& m, const ScriptLine& line);
    void check_patience(const platform::Machine& m, const ScriptLine& line, unsigned kinds,
                        const char* what);
    [[noreturn]] void fail(const ScriptLine& line, const std::string& what, int status);

    Script script_;
    SnapshotWriter write_snapshot_;
    std::ostream& messages_;
    std::size_t next_ = 0;           // the line to give next
    std::size_t next_key_ = 0;       // within a type line: the key to give next
    int steps_left_ = 0;             // within a steps line: polls still to pass
    std::int64_t wait_until_ = 0;    // machine units before which no line is given
    bool release_due_ = false;       // a click's button goes up at the next mouse read
    std::size_t click_line_ = 0;     // the click whose release is due
    bool stalled_ = false;           // the program waits for other input than is due
    std::int64_t stalled_since_ = 0;
    unsigned stalled_kinds_ = 0;     // every kind of request seen while stalled
};

}  // namespace frontends
