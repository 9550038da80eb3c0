// Recording scenes: every input a run takes, written as script lines at the
// machine time it was given, so that playing the lines as a script gives the
// same requests the same input and so the same pictures. The live input of a
// window goes through LiveInput, which gives it to the machine the way the
// script player gives lines; the player tells the recorder what it gives.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/script.h"
#include "platform/adapter.h"
#include "platform/language.h"
#include "platform/machine.h"

namespace frontends {

// One input as the script line that gives it: `key` for key lines, a and b
// for the numbers of menu, answer and mouse lines, path for a snapshot.
struct SceneInput {
    ScriptCommand command = ScriptCommand::key;
    int a = 0;
    int b = 0;
    int key = 0;
    std::string path;
};

// "key Return", "menu 3 2", "click 100 200", "snapshot bild.png"; empty for
// an input that no line gives (a key without a name).
std::string scene_line(const SceneInput& input);

// Machine time as wait lines: whole ticks and the units left over ("wait 3",
// "wait 0 4550", "wait 12 91"), several lines where one would pass the
// longest wait a line takes; none for no time.
std::vector<std::string> wait_lines(std::int64_t units);

// The first line of a scene: the program, its version, the adapter and the
// language that a replay needs, as a comment.
std::string scene_header(const std::string& program, const std::string& version, platform::Adapter adapter,
                         platform::Language language);

// The language a scene's first line names; false when it names none (a
// script written by hand, a scene of an edition that had only German).
bool scene_language(const std::string& first_line, platform::Language& language);

// What a script's first line says of the run it was recorded in, when it is
// such a header: empty otherwise, or when it matches the program, version
// and adapter of this run and the language --language asks for (none: the
// scene's own is played); else one line saying what differs, in `said_in`.
std::string scene_mismatch(const std::string& first_line, const std::string& program,
                           const std::string& version, platform::Adapter adapter,
                           const std::optional<platform::Language>& language = std::nullopt,
                           platform::Language said_in = platform::Language::english);

// What is said when a scene that would replace a file stays beside it, in
// `language`: "kehrwelt: "lesson.script" stays as it was, ...; the new scene
// is in "...""
std::string set_aside_message(const std::string& who, const std::string& path, const std::string& set_aside,
                              platform::Language language);

class SceneFile;

// Keeps the lines of the whole run from its first request, and writes them
// to a file while a recording is on: the lines so far when it starts, then
// each one as it comes, each written whole at once, so an ended process
// leaves every line taken before it.
class SceneRecorder {
public:
    explicit SceneRecorder(std::string header);
    // The header once the run's language is known, before the scene's file
    // is started.
    void set_header(std::string header) { header_ = std::move(header); }
    ~SceneRecorder();
    SceneRecorder(const SceneRecorder&) = delete;
    SceneRecorder& operator=(const SceneRecorder&) = delete;

    // First at every request: the first one starts the scene's clock, and
    // the one after a click's release is where the next wait counts from.
    // The first menu poll is marked in the scene: what comes before it
    // answers the program's start-up questions.
    void on_request(const platform::Machine& m, unsigned kinds);
    // An input given at this request.
    void given(const platform::Machine& m, const SceneInput& input);
    // A snapshot written at this request (F12): the scene writes it again.
    void snapshot(const platform::Machine& m, const std::string& file_name);
    // From now on every input the player gives is recorded as given.
    void follow(ScriptPlayer& player);

    // Starts writing the scene to path, beside it until the end. A file there
    // may be replaced only if `replace`; else the recording is refused. A
    // signal that ends the process meanwhile puts a new scene in place with
    // the lines so far, but leaves a file that was there as it was and says
    // on stderr (as `who`, in `language`) where the new scene is. False with
    // the reason; the reasons of this file, here and at finish_file, are in
    // `language` too.
    bool start_file(const std::string& path, bool replace, std::string& error, const std::string& who = "",
                    platform::Language language = platform::Language::english);
    // Ends the file, with the time since the last line if `with_time_since`,
    // and puts it in place, over a file that was there only if `played_out`
    // (the run played its script to the end); else that file stays and
    // set_aside() names where the new scene is. False with the reason, also
    // for a scene grown larger than a script may be (16 MiB), which no
    // script could play: then nothing is put in place.
    bool finish_file(const platform::Machine& m, bool with_time_since, bool played_out, std::string& error);
    bool recording() const { return file_ != nullptr; }
    const std::string& file_path() const { return path_; }
    // After finish_file: the file the new scene stays in beside the one it
    // would have replaced; empty when it is in place.
    const std::string& set_aside() const { return set_aside_; }

    // The scene up to now, header and final wait included, as a file gets it.
    std::string text(const platform::Machine& m) const;

private:
    void write(const std::string& line);
    std::int64_t since_last(const platform::Machine& m) const;

    std::string header_;
    std::string lines_;              // every line so far, without the header
    bool overflowed_ = false;
    bool started_ = false;
    std::int64_t last_units_ = 0;    // where the next wait counts from
    bool click_down_ = false;        // a click's button has not gone up yet
    bool in_main_loop_ = false;      // a menu poll has come
    std::unique_ptr<SceneFile> file_;
    std::string path_;
    std::string set_aside_;
};

// The input of a person at a window: queued as it comes and given to the
// machine one line at a request that takes it, as the script player gives a
// script's lines, and told to the recorder. So what the recorder writes is
// what the program took, at the request it took it. Keys and the mouse wait
// apart: a trace that reads only the keyboard still takes Escape while a
// move waits for the next mouse read. Only the left button is a script's;
// the right one is not given.
class LiveInput {
public:
    // A key; a queue of 16 keys the program has not taken drops more.
    void key(int key);
    // Where the mouse is on the screen and the buttons held; only a change
    // from what the machine will have is queued (a script played before may
    // have moved it), and moves one after another make one.
    void mouse(const platform::Machine& m, int x, int y, int buttons);
    // Gives the oldest input queued that this request can take; true when
    // it gave one.
    bool on_request(platform::Machine& m, unsigned kinds, SceneRecorder& recorder);
    // Input is queued that the program has not taken yet.
    bool pending() const { return !keys_.empty() || !mouse_.empty(); }

private:
    struct Queued {
        SceneInput input;
        std::uint64_t order = 0;
    };
    std::deque<Queued> keys_;
    std::deque<Queued> mouse_;
    std::uint64_t next_order_ = 0;
    bool left_after_queue_ = false;  // the left button once the queue is given
};

}  // namespace frontends
