// Scripts: a lesson's or a test's input written down one command a line, and
// the player that hands each line to the first request of the program that
// can take it. Both the headless run and the desktop window play scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "common/language.h"
#include "platform/machine.h"

namespace frontends {

enum class ScriptCommand {
    menu,      // menu M E: the next menu poll reports entry E of menu M
    answer,    // answer N: the next alert box or pop-up list gets N
    key,       // key NAME: one key
    type,      // type TEXT: the text's characters, then Return
    move,      // move X Y: the mouse moves, the buttons stay
    click,     // click X Y: moves with the left button down; up a tick later
    press,     // press X Y: the left button goes down at (X, Y)
    release,   // release X Y: the left button goes up at (X, Y)
    steps,     // steps N: N menu polls pass with no choice
    wait,      // wait N [U]: N ticks (and U units) pass before the next line
    snapshot,  // snapshot FILE: the screen as an indexed PNG
    pixel,     // pixel X Y C: the run fails unless screen pixel (X, Y) is C
};

// The request kinds (platform/host.h) that take a line of this command; 0:
// it is carried out at any request.
unsigned requests_taking(ScriptCommand command);

struct ScriptLine {
    ScriptCommand command = ScriptCommand::wait;
    int line_number = 0;      // from 1, in the script file
    std::string text;         // the line as written, for messages
    int numbers[3] = {0, 0, 0};
    std::vector<int> keys;    // key: the one key; type: the characters and Return
    std::string path;         // snapshot: the file to write
};

// A line longer than this is a script error, and a script file larger than
// this is refused before it is read: a lesson is a page of text, and a
// runaway generator must not fill the memory.
constexpr std::size_t max_script_line_bytes = 64 * 1024;
constexpr std::uintmax_t max_script_file_bytes = 16 * 1024 * 1024;

// A script that comes through a pipe: its lines are read one at a time as the
// player needs them and checked as they come, so a pipe can feed a live
// program and memory stays flat however much it brings.
class ScriptStream {
public:
    // Reads from fd, which it closes at the end; file names it in messages,
    // which are told in `language`.
    ScriptStream(int fd, std::string file, Language language = Language::english);
    ~ScriptStream();
    ScriptStream(const ScriptStream&) = delete;
    ScriptStream& operator=(const ScriptStream&) = delete;

    enum class Next { line, end, error };
    // The next command line (comments and blank lines are passed over),
    // waiting for the writer as long as it takes. error: the line does not
    // parse ("FILE:LINE: what is wrong", as parse_script says it) or the pipe
    // cannot be read; the stream gives the same error from then on.
    Next next(ScriptLine& out, std::string& error);
    // As next, but from what the writer has already written: end when the
    // writer has written no further whole line yet.
    Next next_written(ScriptLine& out, std::string& error);

private:
    Next take(ScriptLine& out, std::string& error, bool wait);
    // Reads more into buffer_; false when nothing came (the end, or nothing
    // written yet when not waiting), with read_error_ set on a failure.
    bool read_more(bool wait);

    int fd_;
    std::string file_;
    Language language_;
    std::string buffer_;      // read, not yet taken
    int line_number_ = 0;     // of the last line taken
    bool at_end_ = false;     // the writer has closed the pipe
    int read_error_ = 0;
    std::string failure_;     // the error given, once there was one
};

struct Script {
    std::string file;         // as named on the command line, for messages
    std::vector<ScriptLine> lines;
    std::string first_line;   // as written, for the header of a recorded scene
    // A pipe's lines still to come after `lines`; null when all are there.
    std::shared_ptr<ScriptStream> stream;
    // The language it was read in: its player tells what a line could not
    // do in it as well.
    Language language = Language::english;
};

// Parses a script's text (a leading byte-order mark is skipped); file names it
// in messages. A bad line (unknown command, missing or extra argument, bad or
// too large number, unknown key name, text that is not UTF-8, a control
// character in a text or a file name, a line longer than 64 KiB) gives false
// and "FILE:LINE: what is wrong" in error, told in `language`. A "#" starts
// a comment at the start of a line or after a blank; a type line's text is
// taken whole.
bool parse_script(const std::string& text, const std::string& file, Script& out, std::string& error,
                  Language language = Language::english);

// Reads the script at path; an empty path gives the empty script. A file is
// read and checked whole before the program starts and may be at most 16 MiB;
// a pipe is opened (waiting for its writer) and read as the player goes.
// False with a message naming the file when it cannot be read or parsed, is
// too large, or is a folder or a device, told in `language`; so are the
// errors of a pipe's later lines and of the script's player.
bool load_script(const std::string& path, Script& out, std::string& error, Language language = Language::english);

// Ten minutes of machine time: how long the program may go on waiting for
// another kind of input than the next line gives before the run fails.
constexpr std::int64_t script_patience_units = 10 * 60 * platform::time_units_per_second;

// A click's button is held down for a tick, as a person's click is: the
// program's first mouse read a tick or more after the press still sees it
// down, the read after that sees it up; a program that reads no mouse for
// two ticks after the press has it go up at its next request.
constexpr std::int64_t click_release_units = platform::units_per_tick;

enum class ScriptState {
    playing,   // lines remain, a wait runs or a click's release is still to be read
    finished,  // the script has run out; the host decides what follows
};

// What a snapshot line (and --snapshot) does with the screen: the front ends
// write an indexed PNG (write_snapshot in common/snapshot.h); a test may keep
// the screen in memory. False with the reason in error, told in `language`.
using SnapshotWriter = std::function<bool(const platform::Machine& m, const std::string& path, std::string& error,
                                          Language language)>;

// Told of each input the player gives, at the request it gives it at: a
// key (of a key or type line, one at a time) or a menu, answer or mouse line
// with its numbers. A recording of the run keeps them.
using GivenInput = std::function<void(const platform::Machine& m, ScriptCommand command, int a, int b, int key)>;

// Plays a script into a machine, called by the host at every request. What a
// line could not do is told in the language the script was read in.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, SnapshotWriter write_snapshot, std::ostream& messages = std::cerr);

    void tell_given(GivenInput given) { given_ = std::move(given); }

    // Gives the lines due at this request of the given kinds (host.h). A
    // failed pixel check throws platform::RunEnded{4}; a snapshot that cannot
    // be written, an answer or menu choice that the dialog or the menu bar
    // does not have, a bad line from a pipe and a program that waits too long
    // for other input throw platform::RunEnded{3}; each after a message
    // naming the line.
    ScriptState on_request(platform::Machine& m, unsigned kinds);

    // The program has ended by itself with `status`. A line it never took
    // (comments and blank lines are no lines) makes that a script error: a
    // message names the first such line and the result is 3. Of a pipe only
    // what its writer has written so far is looked at.
    int after_program_end(int status);

    // Lines read and not yet given in full (a type line partly typed counts
    // as left); of a pipe, only the lines read so far.
    std::size_t lines_left() const { return lines_.size(); }

    // Machine time before which on_request gives nothing and does nothing,
    // whatever it is asked: the end of a wait under way (none while a
    // click's release is due).
    std::int64_t quiet_until() const { return release_due_ ? 0 : wait_until_; }

private:
    // The line to give next, read from the pipe when every line read has been
    // given, waiting for its writer if `may_wait`; null when there is none
    // (yet).
    const ScriptLine* next_line(bool may_wait);
    void line_given();
    ScriptState release_click(platform::Machine& m, unsigned kinds);
    bool can_take(const platform::Machine& m, const ScriptLine& line, unsigned kinds) const;
    void check_fits(const platform::Machine& m, const ScriptLine& line, unsigned kinds);
    void deliver(platform::Machine& m, const ScriptLine& line);
    void carry_out(const platform::Machine& m, const ScriptLine& line);
    void check_patience(const platform::Machine& m, const ScriptLine& line, unsigned kinds);
    [[noreturn]] void fail(const ScriptLine& line, const std::string& what, int status);
    [[noreturn]] void fail(const std::string& message);

    std::string file_;
    Language language_;              // of the messages
    std::deque<ScriptLine> lines_;   // read and not yet given in full
    std::shared_ptr<ScriptStream> stream_;
    SnapshotWriter write_snapshot_;
    GivenInput given_;
    std::ostream& messages_;
    std::size_t next_key_ = 0;       // within a type line: the key to give next
    int steps_left_ = 0;             // within a steps line: polls still to pass
    std::int64_t wait_until_ = 0;    // machine units before which no line is given
    bool release_due_ = false;       // a click's button is still down
    std::int64_t pressed_at_ = 0;    // when the program read it down
    std::int64_t last_mouse_read_ = 0;  // while it is down: the program's last mouse read
    bool seen_after_a_tick_ = false;    // a mouse read a tick after the press has seen it down
    bool stalled_ = false;           // the program waits for other input than is due
    std::int64_t stalled_since_ = 0;
    unsigned stalled_kinds_ = 0;     // every kind of request seen while stalled
};

}  // namespace frontends
