// Scripts: which lines parse to what, which are refused with file and line,
// and how the player hands lines to a fake program's requests: in order, each
// to a request that can take it, with clicks released, steps counted, waits
// kept exactly and a stalled program ended with the line named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "common/host_texts.h"
#include "common/script.h"
#include "common/snapshot.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/src/services.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "support/script_host.h"

namespace {

using namespace platform;
using frontends::Script;
using frontends::ScriptCommand;
using frontends::ScriptPlayer;
using frontends::ScriptState;

Script parsed(const std::string& text) {
    Script s;
    std::string error;
    EXPECT_TRUE(frontends::parse_script(text, "lesson.txt", s, error)) << error;
    return s;
}

TEST(ScriptParsing, GoodLinesGiveTheirCommandAndArguments) {
    struct Case {
        const char* line;
        ScriptCommand command;
        std::vector<int> numbers;
        std::vector<int> keys;
        const char* path;
    };
    const Case cases[] = {
        {"menu 2 3", ScriptCommand::menu, {2, 3}, {}, ""},
        {"  answer 1   # the default button", ScriptCommand::answer, {1}, {}, ""},
        {"key F10", ScriptCommand::key, {}, {key_f10}, ""},
        {"key\tq", ScriptCommand::key, {}, {'q'}, ""},
        {"type Grüße #1 ", ScriptCommand::type, {}, {'G', 'r', 0xFC, 0xDF, 'e', ' ', '#', '1', ' ', key_return}, ""},
        {"type ", ScriptCommand::type, {}, {key_return}, ""},
        {"type │€", ScriptCommand::type, {}, {0x2502, 0x20AC, key_return}, ""},
        {"move 0 479", ScriptCommand::move, {0, 479}, {}, ""},
        {"click 320 240", ScriptCommand::click, {320, 240}, {}, ""},
        {"press 1 2", ScriptCommand::press, {1, 2}, {}, ""},
        {"release 3 4", ScriptCommand::release, {3, 4}, {}, ""},
        {"steps 600", ScriptCommand::steps, {600}, {}, ""},
        {"wait 0", ScriptCommand::wait, {0}, {}, ""},
        {"wait 65535", ScriptCommand::wait, {65535}, {}, ""},
        {"steps 1000000", ScriptCommand::steps, {1000000}, {}, ""},
        {"snapshot pictures/Bild 1.png  # the first", ScriptCommand::snapshot, {}, {}, "pictures/Bild 1.png"},
        // "#" starts a comment only after a blank, so a file name may hold one.
        {"snapshot Bild#1.png", ScriptCommand::snapshot, {}, {}, "Bild#1.png"},
        {"snapshot Bild#1.png\t# a tab before it", ScriptCommand::snapshot, {}, {}, "Bild#1.png"},
        {"key Delete", ScriptCommand::key, {}, {key_delete}, ""},
        {"pixel 639 479 15", ScriptCommand::pixel, {639, 479, 15}, {}, ""},
    };
    for (const auto& c : cases) {
        const Script s = parsed(std::string("# a lesson\n\n") + c.line + "\r\n");
        ASSERT_EQ(s.lines.size(), 1u) << c.line;
        const auto& line = s.lines[0];
        EXPECT_EQ(line.command, c.command) << c.line;
        EXPECT_EQ(line.line_number, 3) << c.line;
        for (std::size_t k = 0; k < c.numbers.size(); ++k) EXPECT_EQ(line.numbers[k], c.numbers[k]) << c.line;
        EXPECT_EQ(line.keys, c.keys) << c.line;
        EXPECT_EQ(line.path, c.path) << c.line;
    }
}

TEST(ScriptParsing, BadLinesAreRefusedWithFileAndLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"klick 1 2", "lesson.txt:3: unknown command \"klick\""},
        {"Menu 1 1", "lesson.txt:3: unknown command \"Menu\""},
        {"menu 1", "lesson.txt:3: missing argument: menu M E"},
        {"menu 1 2 3", "lesson.txt:3: too many arguments: menu M E"},
        {"menu 0 1", "lesson.txt:3: bad number \"0\": menu M E counts from 1"},
        {"answer -1", "lesson.txt:3: bad number \"-1\": answer N"},
        {"move 1.5 2", "lesson.txt:3: bad number \"1.5\": move X Y"},
        {"move 10 y", "lesson.txt:3: bad number \"y\": move X Y"},
        {"wait 9999999999", "lesson.txt:3: bad number \"9999999999\": wait N [U]"},
        {"wait 65536", "lesson.txt:3: bad number \"65536\": wait N [U] is at most 65535"},
        {"wait 999999999", "lesson.txt:3: bad number \"999999999\": wait N [U] is at most 65535"},
        {"wait 1 65536", "lesson.txt:3: bad number \"65536\": U of wait N [U] is at most 14999"},
        {"wait 1 2 3", "lesson.txt:3: too many arguments: wait N [U]"},
        {"steps 0", "lesson.txt:3: bad number \"0\": steps N counts from 1"},
        {"steps 1000001", "lesson.txt:3: bad number \"1000001\": steps N is at most 1000000"},
        {"pixel 1 2", "lesson.txt:3: missing argument: pixel X Y C"},
        {"key", "lesson.txt:3: missing argument: key NAME"},
        {"key Enter", "lesson.txt:3: unknown key \"Enter\""},
        {"key a b", "lesson.txt:3: too many arguments: key NAME"},
        {"type", "lesson.txt:3: missing text: type TEXT"},
        {"type \xC3", "lesson.txt:3: the text is not valid UTF-8"},
        {"type \xC0\xAF", "lesson.txt:3: the text is not valid UTF-8"},
        {"type \xED\xA0\x80", "lesson.txt:3: the text is not valid UTF-8"},
        {"type \xF4\x90\x80\x80", "lesson.txt:3: the text is not valid UTF-8"},
        {"type a\xC3(", "lesson.txt:3: the text is not valid UTF-8"},
        // A type line types printable text; other keys have their names.
        {std::string("type a\0b", 8), "lesson.txt:3: the text holds the control character \"\\x00\"; type takes printable text only (key names the other keys)"},
        {"type ab\x1B", "lesson.txt:3: the text holds the control character \"\\x1B\"; type takes printable text only (key names the other keys)"},
        {"type a\rb", "lesson.txt:3: the text holds the control character \"\\x0D\"; type takes printable text only (key names the other keys)"},
        {"type a\bb", "lesson.txt:3: the text holds the control character \"\\x08\"; type takes printable text only (key names the other keys)"},
        {"type a\tb", "lesson.txt:3: the text holds the control character \"\\x09\"; type takes printable text only (key names the other keys)"},
        {"type \xC2\x9B" "2J", "lesson.txt:3: the text holds the control character \"\\xC2\\x9B\"; type takes printable text only (key names the other keys)"},
        // A file name with a control character would be cut or name another file.
        {std::string("snapshot a\0b.png", 16), "lesson.txt:3: the file name holds the control character \"\\x00\""},
        {"snapshot a\x1B[2Jb.png", "lesson.txt:3: the file name holds the control character \"\\x1B\""},
        {"snapshot a\rb.png", "lesson.txt:3: the file name holds the control character \"\\x0D\""},
        {"snapshot #1.png", "lesson.txt:3: missing file name: snapshot FILE"},
        {"answer 1#", "lesson.txt:3: bad number \"1#\": answer N"},
        {std::string(64 * 1024 + 1, 'x'), "lesson.txt:3: the line is longer than 64 KiB"},
        {"type " + std::string(64 * 1024 - 4, 'x'), "lesson.txt:3: the line is longer than 64 KiB"},
        // An echoed word is cut after 80 characters; bytes that are not UTF-8 are shown.
        {std::string(200, 'w'), "lesson.txt:3: unknown command \"" + std::string(80, 'w') + "…\""},
        {"m\xC3\xBCnu", "lesson.txt:3: unknown command \"münu\""},
        {"m\xFCnu", "lesson.txt:3: unknown command \"m\\xFCnu\""},
        // Control bytes of the line are shown, not sent to the terminal.
        {std::string("answer \0", 8), "lesson.txt:3: bad number \"\\x00\": answer N"},
        {"kl\x1B[2J" "ck 1 2", "lesson.txt:3: unknown command \"kl\\x1B[2Jck\""},
        {"key \x7F", "lesson.txt:3: unknown key \"\\x7F\""},
        {"snapshot", "lesson.txt:3: missing file name: snapshot FILE"},
        {"snapshot   # none", "lesson.txt:3: missing file name: snapshot FILE"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(frontends::parse_script("menu 1 1\n  # note\n" + c.line + "\nmenu 1 1\n",
                                             "lesson.txt", s, error))
            << c.line;
        EXPECT_EQ(error, c.message) << c.line;
    }
}

TEST(ScriptParsing, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const Script s = parsed("\xEF\xBB\xBFmenu 1 2\nkey a\n");
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].command, ScriptCommand::menu);
    EXPECT_EQ(s.lines[0].line_number, 1);
    EXPECT_EQ(s.lines[0].text, "menu 1 2");
}

TEST(ScriptParsing, ALineOfExactly64KiBIsTaken) {
    const std::string text(64 * 1024 - 5, 'x');
    const Script s = parsed("type " + text + "\n");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].keys.size(), text.size() + 1);
}

// A folder of its own for each test, named short so messages show it whole.
class ScriptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        char name[32];
        std::snprintf(name, sizeof name, "wb_script_%zx", std::hash<std::string>{}(info->name() + std::to_string(::getpid())));
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(ScriptFiles, AScriptThatCannotBeOpenedIsNoFileOrIsTooLargeNamesItsFile) {
    // Sparse: 16 MiB and a byte, and no disk taken.
    const std::string large = path("large.script");
    std::ofstream(large) << "wait 1\n";
    std::filesystem::resize_file(large, 16 * 1024 * 1024 + 1);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {path("none.script"), path("none.script") + ": cannot open the script: No such file or directory"},
        {dir_.string(), dir_.string() + ": cannot open the script: Is a directory"},
        {"/dev/null", "/dev/null: cannot open the script: not a file or a pipe"},
        {large, large + ": cannot play the script: it is larger than 16 MiB"},
        {"/tmp/\x1B[2J.script", "/tmp/\\x1B[2J.script: cannot open the script: No such file or directory"},
    };
    for (const auto& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(frontends::load_script(c.path, s, error)) << c.path;
        EXPECT_EQ(error, c.message);
    }
    Script s;
    std::string error;
    EXPECT_TRUE(frontends::load_script("", s, error)) << "no --script is the empty script";
    EXPECT_TRUE(s.lines.empty());
}

// Writes to a pipe from another thread, as a program at its other end would.
class PipeWriter {
public:
    explicit PipeWriter(const std::string& fifo) : fifo_(fifo) {}
    ~PipeWriter() {
        if (thread_.joinable()) thread_.join();
    }
    template <typename F>
    void start(F&& f) {
        thread_ = std::thread([this, f] {
            const int fd = ::open(fifo_.c_str(), O_WRONLY);
            f(fd);
            ::close(fd);
        });
    }
    static void write_all(int fd, const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
            if (n <= 0) return;
            at += static_cast<std::size_t>(n);
        }
    }

private:
    std::string fifo_;
    std::thread thread_;
};

// Waits up to three seconds for flag; false if it never came.
bool wait_for(const std::atomic<bool>& flag) {
    for (int i = 0; i < 300 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return flag;
}

// The script a pipe brings, played through `host` on a VGA machine that runs
// `program` until the run ends; the pipe's writer has started already.
template <typename Program>
test_support::Ending play_from_pipe(const std::string& fifo, test_support::ScriptHost& host, Program program) {
    Script script;
    std::string error;
    EXPECT_TRUE(frontends::load_script(fifo, script, error)) << error;
    host.play(std::move(script));
    Machine m(platform::Adapter::vga, &host);
    return host.run(m, program);
}

// A program that takes every key it is given, into `keys`, until the run
// ends; `taken` hears of each.
auto taking_keys(std::vector<int>& keys, const std::function<void(int)>& taken = {}) {
    return [&keys, taken](Machine& m) {
        for (;;) {
            const int key = take_key(m);
            if (key == key_none) continue;
            keys.push_back(key);
            if (taken) taken(key);
        }
    };
}

TEST_F(ScriptFiles, APipeFeedsALiveProgramOneLineAtATime) {
    const std::string fifo = path("live.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> took_a{false};
    std::atomic<bool> writer_waited_in_vain{false};
    PipeWriter writer(fifo);
    writer.start([&](int fd) {
        PipeWriter::write_all(fd, "key a\n");
        // The next line only once the program has acted on the first.
        writer_waited_in_vain = !wait_for(took_a);
        PipeWriter::write_all(fd, "# and then\nkey b\n");
    });
    test_support::ScriptHost host;
    std::vector<int> keys;
    const test_support::Ending end = play_from_pipe(fifo, host, taking_keys(keys, [&](int key) {
        if (key == 'a') took_a = true;
    }));
    EXPECT_FALSE(writer_waited_in_vain) << "the first line reached the program only after the pipe's end";
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b'}));
    EXPECT_EQ(end.status, 0) << host.messages();
}

// `yes 'wait 0' > fifo`: a pipe that never ends brings nothing but waits, and
// the program runs on, one wait a request, while memory stays flat.
TEST_F(ScriptFiles, AnEndlessRunOfWaitsFromAPipeLetsTheProgramRun) {
    const std::string fifo = path("waits.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    constexpr int requests_wanted = 1000;
    std::atomic<int> requests{0};
    std::atomic<bool> gave_up{false};
    PipeWriter writer(fifo);
    writer.start([&](int fd) {
        std::string waits;
        for (int i = 0; i < 1000; ++i) waits += "wait 0\n";
        const auto start = std::chrono::steady_clock::now();
        while (requests < requests_wanted) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) {
                gave_up = true;
                break;
            }
            PipeWriter::write_all(fd, waits);
        }
        PipeWriter::write_all(fd, "key a\n");
    });
    test_support::ScriptHost host;
    bool got_a = false;
    const test_support::Ending end = play_from_pipe(fifo, host, [&](Machine& mm) {
        for (;;) {
            ++requests;
            if (take_key(mm) == 'a') got_a = true;
        }
    });
    EXPECT_FALSE(gave_up) << "the program got no request while the waits came";
    EXPECT_TRUE(got_a);
    EXPECT_EQ(end.status, 0) << host.messages();
}

TEST_F(ScriptFiles, ABadLineFromAPipeEndsTheRunWhenItComes) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;  // after "FILE:"
    };
    const Case cases[] = {
        {"an unknown command", "key a\n\nklick 1 2\nkey b\n", "3: unknown command \"klick\"\n"},
        // Refused once it is too long, not when its end comes.
        {"a line longer than 64 KiB", "key a\n" + std::string(70000, 'x'), "2: the line is longer than 64 KiB\n"},
    };
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fifo = path("bad.fifo");
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::atomic<bool> run_over{false};
        PipeWriter writer(fifo);
        // The pipe stays open until the run is over, as a live writer's does.
        writer.start([&](int fd) {
            PipeWriter::write_all(fd, c.text);
            wait_for(run_over);
        });
        test_support::ScriptHost host;
        std::vector<int> keys;
        const test_support::Ending end = play_from_pipe(fifo, host, taking_keys(keys));
        run_over = true;
        EXPECT_EQ(end.status, 3);
        EXPECT_EQ(host.messages(), fifo + ":" + c.message);
        EXPECT_EQ(keys, std::vector<int>{'a'}) << "the lines before it were played";
    }
    std::signal(SIGPIPE, previous);
}

struct Played {
    int status = -1;  // -1: the program ended by itself
    std::string messages;
    std::vector<std::string> seen;  // what the program saw, in order
    std::int64_t end_units = 0;
    int buttons_at_end = 0;
};

using FakeProgram = std::function<void(Machine&, std::vector<std::string>&)>;

Played play(const std::string& script, const FakeProgram& program,
            const frontends::SnapshotWriter& snapshots = {}) {
    Played p;
    test_support::ScriptHost host;
    host.snapshot_writer = snapshots;
    host.play(script);
    Machine m(platform::Adapter::vga, &host);
    set_video_mode(m, mode_vga);
    const test_support::Ending end = host.run(m, [&](Machine& mm) { program(mm, p.seen); });
    if (!end.returned) p.status = end.status;
    p.messages = host.messages();
    p.end_units = machine_units(m);
    p.buttons_at_end = overlay(m).buttons;
    return p;
}

std::string mouse_text(const MouseReading& r) {
    return "mouse " + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.buttons);
}

// Three menus of three entries each, for fake programs that poll the bar.
const std::vector<std::string> three_menus = {
    "A", "a", "b", "c", "", "B", "a", "b", "c", "", "C", "a", "b", "c", "", "",
};

// A main loop like the programs': a menu poll (here one that takes only a
// menu choice), a key read and a mouse read; menu 3 asks for an answer. It
// notes what reaches it.
void main_loop(Machine& m, std::vector<std::string>& seen) {
    install_menu_bar(m, three_menus);
    MouseReading last;
    for (;;) {
        request(m, request_menu);
        const int menu = m.input.pending_menu;
        if (menu != 0) {
            seen.push_back("menu " + std::to_string(menu) + " " + std::to_string(m.input.pending_entry));
            set_pending_menu_choice(m, 0, 0);
        }
        if (menu == 3) {
            request(m, request_answer);
            seen.push_back("answer " + std::to_string(m.input.pending_answer));
        }
        const int key = take_key(m);
        if (key != key_none) seen.push_back("key " + std::to_string(key));
        const MouseReading r = read_mouse_screen(m);
        if (r.x != last.x || r.y != last.y || r.buttons != last.buttons) seen.push_back(mouse_text(r));
        last = r;
    }
}

TEST(ScriptPlayer, EachLineReachesTheFirstRequestThatCanTakeItInOrder) {
    const Played p = play("key a\nmove 10 20\nmenu 3 1\nanswer 2\ntype hü\nclick 5 6\nmenu 1 1\n", main_loop);
    // The click's release waits a tick for a mouse read, and the lines after
    // the click wait for the release.
    const std::vector<std::string> expected = {
        "key 97", "mouse 10 20 0", "menu 3 1", "answer 2", "key 104", "key 252",
        "key 13", "mouse 5 6 1", "mouse 5 6 0", "menu 1 1",
    };
    EXPECT_EQ(p.seen, expected);
    EXPECT_EQ(p.status, 0) << p.messages;
}

// A click holds the button as a person does, a tick: every mouse read in
// that tick and the first after it see it down, the next read sees it up,
// and that read takes no other line.
TEST(ScriptPlayer, AClickIsHeldForATickAndReleasedAtAMouseReadWhichTakesNoOtherLine) {
    const Played p = play("click 5 6\nmove 7 8\npress 1 2\nmove 3 4\nrelease 9 9\n",
                          [](Machine& m, std::vector<std::string>& seen) {
                              for (;;) seen.push_back(mouse_text(read_mouse_screen(m)));
                          });
    // The reads in order, one entry for a run of equal reads and its length.
    std::vector<std::pair<std::string, int>> runs;
    for (const std::string& read : p.seen) {
        if (runs.empty() || runs.back().first != read) runs.push_back({read, 0});
        ++runs.back().second;
    }
    // The reads within the tick and the first after it.
    const int reads_in_a_tick = static_cast<int>((units_per_tick + units_per_input_read - 1) / units_per_input_read);
    const std::vector<std::pair<std::string, int>> expected = {
        {"mouse 5 6 1", reads_in_a_tick + 1}, {"mouse 5 6 0", 1}, {"mouse 7 8 0", 1},
        {"mouse 1 2 1", 1}, {"mouse 3 4 1", 1}, {"mouse 9 9 0", 1},
    };
    EXPECT_EQ(runs, expected) << "a drag keeps the button down while moving";
    EXPECT_EQ(p.status, 0);
}

// A loop that reads the position, waits a tick and then reads the buttons
// (SERVICE "Maus ein" does) sees one click whichever of its two reads the
// click lands on, that is however many moves came before it.
TEST(ScriptPlayer, AClickIsSeenByTheButtonReadOfAPositionThenButtonsLoop) {
    for (int moves = 0; moves < 4; ++moves) {
        std::string script;
        for (int i = 0; i < moves; ++i) script += "move " + std::to_string(10 + i) + " 10\n";
        script += "click 50 60\n";
        const Played p = play(script, [](Machine& m, std::vector<std::string>& seen) {
            bool was_down = false;
            for (;;) {
                read_mouse_screen(m);  // where the pointer is
                wait_ticks(m, 1);
                const bool down = (read_mouse_screen(m).buttons & button_left) != 0;
                if (down && !was_down) seen.push_back("clicked");
                was_down = down;
            }
        });
        EXPECT_EQ(p.seen, std::vector<std::string>{"clicked"}) << moves << " moves before the click";
        EXPECT_EQ(p.status, 0) << p.messages;
    }
}

TEST(ScriptPlayer, TheLinesAfterAClickWaitForTheRequestAfterItsRelease) {
    // Like a drop-down: the press opens it, it reads keys and the mouse until
    // the button goes up, and chooses only then.
    const Played p = play("click 5 6\npixel 3 4 12\nkey a\n", [](Machine& m, std::vector<std::string>& seen) {
        while ((read_mouse_screen(m).buttons & button_left) == 0) {
        }
        do {
            if (take_key(m) != key_none) seen.push_back("key inside");
        } while ((read_mouse_screen(m).buttons & button_left) != 0);
        set_foreground(m, 12);
        plot(m, 3, 4);
        for (;;) take_key(m);
    });
    EXPECT_EQ(p.status, 0) << p.messages;
    EXPECT_EQ(p.seen, std::vector<std::string>{}) << "the key waits for the release as well";
}

// Like a drop-down menu: it opens on the press, reads a key and then the
// mouse, and chooses the entry where the button goes up.
void drop_down(Machine& m, std::vector<std::string>& seen) {
    while ((read_mouse_screen(m).buttons & button_left) == 0) {
    }
    do {
        take_key(m);
    } while ((read_mouse_screen(m).buttons & button_left) != 0);
    seen.push_back("chosen");
    for (;;) wait_ticks(m, 1);
}

// Reads the press and then only waits.
void reads_the_press_only(Machine& m, std::vector<std::string>& seen) {
    read_mouse_screen(m);
    seen.push_back("pressed");
    for (;;) wait_ticks(m, 1);
}

// Reads the press, waits three ticks without a look at the mouse, as a
// trace does, and then takes keys, noting whether the button was still down.
void reads_the_press_then_keys(Machine& m, std::vector<std::string>& seen) {
    read_mouse_screen(m);
    seen.push_back("pressed");
    wait_ticks(m, 3);
    for (;;) {
        if (take_key(m) != key_none) {
            seen.push_back((overlay(m).buttons & button_left) != 0 ? "key, button down" : "key, button up");
        }
    }
}

TEST(ScriptPlayer, AClickGoesUpAfterATickAndTheLastOneIsDoneAfterItsRelease) {
    struct Case {
        const char* what;
        const char* script;
        FakeProgram program;
        std::vector<std::string> seen;
        int status;
        std::int64_t end_units;  // 0: not checked
        const char* message;
    };
    const Case cases[] = {
        // The script's end waits for the request after the release, so a
        // click on a menu entry as the last line chooses it.
        {"a last click in a drop-down", "click 5 6\n", drop_down, {"chosen"}, 0, 0, ""},
        {"a last click nobody reads up", "click 5 6\n", reads_the_press_only, {"pressed"}, 0,
         units_per_input_read + 3 * units_per_tick, ""},
        // A program that reads no mouse for two ticks after the press has the
        // button go up then, and the lines after the click go on, whatever
        // it reads: a key during a trace reaches the trace.
        {"a key after a click nobody reads up", "click 5 6\nkey a\n", reads_the_press_then_keys,
         {"pressed", "key, button up"}, 0, 0, ""},
        {"a menu line after a click nobody reads up", "click 5 6\nmenu 1 1\n", reads_the_press_only, {"pressed"}, 3, 0,
         "test.script:2: \"menu 1 1\" was not taken: for 10 minutes of machine time the "
         "program has waited for time to pass\n"},
    };
    for (const auto& c : cases) {
        const Played p = play(c.script, c.program);
        EXPECT_EQ(p.seen, c.seen) << c.what;
        EXPECT_EQ(p.status, c.status) << c.what;
        EXPECT_EQ(p.messages, c.message) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(p.buttons_at_end, 0) << c.what << ": released before the end";
        }
        if (c.end_units != 0) {
            EXPECT_EQ(p.end_units, c.end_units) << c.what;
        }
    }
}

// Counts the main loop's passes and notes the pass of each menu choice.
void stepping_loop(Machine& m, std::vector<std::string>& seen) {
    install_menu_bar(m, three_menus);
    for (int pass = 1;; ++pass) {
        const MenuChoice c = poll_menu(m);
        if (c.chosen()) {
            seen.push_back("menu " + std::to_string(c.menu) + " " + std::to_string(c.entry) + " in pass " +
                           std::to_string(pass));
        }
    }
}

TEST(ScriptPlayer, StepsLetThatManyMenuPollsPassWithNoChoice) {
    const Played p = play("steps 5\nmenu 1 2\nsteps 1\nmenu 1 3\n", stepping_loop);
    const std::vector<std::string> expected = {"menu 1 2 in pass 6", "menu 1 3 in pass 8"};
    EXPECT_EQ(p.seen, expected);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.end_units, 9 * units_per_menu_poll) << "the run ends at the ninth poll";
}

TEST(ScriptPlayer, AWaitOfNoTicksHandsTheNextLineToTheNextRequest) {
    int reads = 0;
    int read_of_a = 0;
    const Played p = play("wait 0\nwait 0\nkey a\n", [&](Machine& m, std::vector<std::string>&) {
        for (;;) {
            ++reads;
            if (take_key(m) == 'a') read_of_a = reads;
        }
    });
    EXPECT_EQ(read_of_a, 3);
    EXPECT_EQ(p.status, 0);
}

TEST(ScriptPlayer, AWaitHoldsBackTheNextLineForExactlyThatMachineTime) {
    std::int64_t chosen_at = 0;
    const Played p = play("wait 10\nmenu 1 1\nwait 2\n", [&](Machine& m, std::vector<std::string>&) {
        install_menu_bar(m, three_menus);
        for (;;) {
            if (poll_menu(m).chosen()) chosen_at = machine_units(m);
        }
    });
    // The wait starts at the first poll; the choice goes to the first poll at
    // or after its end, and the run ends at the first poll after the last wait.
    const std::int64_t wait_end = units_per_menu_poll + 10 * units_per_tick;
    EXPECT_GE(chosen_at, wait_end);
    EXPECT_LT(chosen_at, wait_end + units_per_menu_poll);
    EXPECT_GE(p.end_units, chosen_at + 2 * units_per_tick);
    EXPECT_LT(p.end_units, chosen_at + 2 * units_per_tick + units_per_menu_poll);
    EXPECT_EQ(p.status, 0);
}

TEST(ScriptPlayer, AProgramWaitingTenMinutesForOtherInputEndsTheRunNamingTheLine) {
    const Played p = play("# the teacher's scene\nmenu 1 1\n", [](Machine& m, std::vector<std::string>&) {
        for (;;) take_key(m);
    });
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.messages,
              "test.script:2: \"menu 1 1\" was not taken: for 10 minutes of machine time the program "
              "has waited for a key\n");
    EXPECT_GE(p.end_units, frontends::script_patience_units);
    EXPECT_LT(p.end_units, frontends::script_patience_units + 2 * units_per_input_read);
}

TEST(ScriptPlayer, TheTenMinuteMessageNamesEveryKindTheProgramWaitedFor) {
    const Played p = play("answer 1\n", [](Machine& m, std::vector<std::string>&) {
        for (;;) {
            take_key(m);
            read_mouse_screen(m);
        }
    });
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.messages,
              "test.script:1: \"answer 1\" was not taken: for 10 minutes of machine time the program "
              "has waited for a key or a mouse reading\n");
}

TEST(ScriptPlayer, AProgramBusyForLessThanTenMinutesStillGetsTheLine) {
    const Played p = play("menu 1 1\n", [](Machine& m, std::vector<std::string>& seen) {
        install_menu_bar(m, three_menus);
        for (int i = 0; i < 9 * 60 * 18; ++i) wait_ticks(m, 1);
        for (;;) {
            if (poll_menu(m).chosen()) seen.push_back("chosen");
        }
    });
    EXPECT_EQ(p.seen, std::vector<std::string>{"chosen"});
    EXPECT_EQ(p.status, 0) << p.messages;
}

TEST(ScriptPlayer, APixelCheckPassesOrEndsTheRunWithStatusFour) {
    struct Case {
        const char* line;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"pixel 3 4 12", 0, ""},
        {"pixel 3 4 0", 4, "test.script:2: pixel (3, 4) has colour 12, expected 0\n"},
        {"pixel 4 4 12", 4, "test.script:2: pixel (4, 4) has colour 0, expected 12\n"},
        {"pixel 640 0 0", 4, "test.script:2: pixel (640, 0) lies off the screen, expected colour 0\n"},
    };
    for (const auto& c : cases) {
        const Played p = play(std::string("steps 1\n") + c.line + "\n", [](Machine& m, std::vector<std::string>&) {
            set_foreground(m, 12);
            plot(m, 3, 4);
            for (;;) poll_menu(m);
        });
        EXPECT_EQ(p.status, c.status) << c.line;
        EXPECT_EQ(p.messages, c.message) << c.line;
    }
}

TEST(ScriptPlayer, ACheckAfterAMenuLineSeesWhatTheHandlerDrew) {
    // Window 0 begins below the 19-pixel menu bar, so the handler's (3, 4)
    // is screen pixel (3, 23).
    const Played p = play("menu 1 1\npixel 3 23 12\n", [](Machine& m, std::vector<std::string>&) {
        set_video_mode(m, mode_vga);
        install_menu_bar(m, three_menus);
        for (;;) {
            if (!poll_menu(m).chosen()) continue;
            set_foreground(m, 12);
            plot(m, 3, 4);
        }
    });
    EXPECT_EQ(p.status, 0) << p.messages;
}

TEST(ScriptPlayer, ASnapshotThatCannotBeWrittenEndsTheRunWithStatusThree) {
    const Played p = play(
        "\nsnapshot /nonexistent/bild.png\n", [](Machine& m, std::vector<std::string>&) { for (;;) poll_menu(m); },
        frontends::write_snapshot);
    EXPECT_EQ(p.status, 3);
    EXPECT_EQ(p.messages,
              "test.script:2: cannot write snapshot \"/nonexistent/bild.png\": No such file or directory\n");
}

TEST(ScriptPlayer, KeysOfALongTextNeverOverflowTheBuffer) {
    const std::string text(40, 'x');
    const Played p = play("type " + text + "\nmenu 1 1\n", [](Machine& m, std::vector<std::string>& seen) {
        install_menu_bar(m, three_menus);
        // Thirty requests that could take keys but leave them in the buffer.
        for (int i = 0; i < 30; ++i) request(m, request_key);
        seen.push_back(read_line(m));
        for (;;) poll_menu(m);
    });
    EXPECT_EQ(p.seen, std::vector<std::string>{text});
    EXPECT_EQ(p.status, 0) << p.messages;
}

// What is wrong with a line is told in the language the script was read in,
// German or English, with the command words, the location and the system's
// own reasons as they are.
struct Told {
    std::string english;
    std::string german;
};

std::string parse_error(const std::string& text, frontends::Language language) {
    Script s;
    std::string error;
    EXPECT_FALSE(frontends::parse_script(text, "lesson.txt", s, error, language)) << text;
    return error;
}

TEST(ScriptMessages, ABadLineIsToldInTheScriptsLanguage) {
    struct Case {
        std::string line;
        Told told;
    };
    const Case cases[] = {
        {"klick 1 2", {"unknown command \"klick\"", "unbekannter Befehl \"klick\""}},
        {"menu 1", {"missing argument: menu M E", "ein Argument fehlt: menu M E"}},
        {"menu 1 2 3", {"too many arguments: menu M E", "zu viele Argumente: menu M E"}},
        {"move 1.5 2", {"bad number \"1.5\": move X Y", "ung\u00fcltige Zahl \"1.5\": move X Y"}},
        {"menu 0 1", {"bad number \"0\": menu M E counts from 1", "ung\u00fcltige Zahl \"0\": menu M E z\u00e4hlt ab 1"}},
        {"steps 1000001",
         {"bad number \"1000001\": steps N is at most 1000000",
          "ung\u00fcltige Zahl \"1000001\": steps N geht h\u00f6chstens bis 1000000"}},
        {"wait 1 15000",
         {"bad number \"15000\": U of wait N [U] is at most 14999",
          "ung\u00fcltige Zahl \"15000\": U in wait N [U] geht h\u00f6chstens bis 14999"}},
        {"key Enter", {"unknown key \"Enter\"", "unbekannte Taste \"Enter\""}},
        {"type", {"missing text: type TEXT", "der Text fehlt: type TEXT"}},
        {"type \xC3", {"the text is not valid UTF-8", "der Text ist kein g\u00fcltiges UTF-8"}},
        {"type ab\x1B",
         {"the text holds the control character \"\\x1B\"; type takes printable text only (key names the other keys)",
          "der Text enth\u00e4lt das Steuerzeichen \"\\x1B\"; type nimmt nur druckbaren Text (key nennt die anderen "
          "Tasten)"}},
        {"snapshot", {"missing file name: snapshot FILE", "der Dateiname fehlt: snapshot FILE"}},
        {"snapshot a\rb.png",
         {"the file name holds the control character \"\\x0D\"", "der Dateiname enth\u00e4lt das Steuerzeichen \"\\x0D\""}},
        {std::string(64 * 1024 + 1, 'x'), {"the line is longer than 64 KiB", "die Zeile ist l\u00e4nger als 64 KiB"}},
    };
    for (const auto& c : cases) {
        const std::string text = "menu 1 1\n" + c.line + "\n";
        const std::string shown = c.line.substr(0, 20);
        EXPECT_EQ(parse_error(text, frontends::Language::english), "lesson.txt:2: " + c.told.english) << shown;
        EXPECT_EQ(parse_error(text, frontends::Language::german), "lesson.txt:2: " + c.told.german) << shown;
        EXPECT_EQ(parse_error(text, frontends::Language::english), [&] {
            Script s;
            std::string error;
            frontends::parse_script(text, "lesson.txt", s, error);
            return error;
        }()) << "English unless told otherwise: " << shown;
    }
}

// A pipe's line is checked as it comes, in the language it was opened in.
TEST(ScriptMessages, APipesBadLineIsToldInItsLanguage) {
    for (const auto language : {frontends::Language::english, frontends::Language::german}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string text = "key a\nMenu 1 1\n";
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fds[1]);
        frontends::ScriptStream stream(fds[0], "pipe", language);
        frontends::ScriptLine line;
        std::string error;
        EXPECT_EQ(stream.next(line, error), frontends::ScriptStream::Next::line);
        EXPECT_EQ(stream.next(line, error), frontends::ScriptStream::Next::error);
        EXPECT_EQ(error, language == frontends::Language::german ? "pipe:2: unbekannter Befehl \"Menu\""
                                                                  : "pipe:2: unknown command \"Menu\"");
    }
}

// The same script played in each language: what its line could not do.
TEST(ScriptMessages, ALineThatCannotBePlayedIsToldInTheScriptsLanguage) {
    const auto menu_bar = [](std::vector<std::string> bar) {
        return [bar](Machine& m) {
            install_menu_bar(m, bar);
            for (;;) poll_menu(m);
        };
    };
    const std::vector<std::string> one_menu_one_entry = {"A", "a", "", ""};
    const std::vector<std::string> two_menus = {"A", "a", "b", "", "B", "a", "", ""};
    // A reason of our own, in the language the player asks for.
    const auto failing_snapshot = [](const Machine&, const std::string&, std::string& why,
                                     frontends::Language language) {
        why = frontends::host_text(language, frontends::HostText::pipe_has_no_reader);
        return false;
    };
    struct Case {
        const char* what;
        const char* script;
        std::function<void(Machine&)> program;
        int status;
        Told told;
    };
    const Case cases[] = {
        {"two buttons", "answer 3\n", [](Machine& m) { alert_box(m, 1, "Im Erdball!", 1, "JA|NEIN"); }, 3,
         {"\"answer 3\" does not fit: the alert box has 2 buttons",
          "\"answer 3\" passt nicht: das Meldungsfenster hat 2 Kn\u00f6pfe"}},
        {"one button", "answer 2\n", [](Machine& m) { alert_box(m, 1, "Im Erdball!", 1, "OK"); }, 3,
         {"\"answer 2\" does not fit: the alert box has 1 button",
          "\"answer 2\" passt nicht: das Meldungsfenster hat 1 Knopf"}},
        {"three items", "answer 4\n", [](Machine& m) { popup_list(m, "WAS?|_A|_B|_C"); }, 3,
         {"\"answer 4\" does not fit: the pop-up list has 3 items",
          "\"answer 4\" passt nicht: die Auswahlliste hat 3 Eintr\u00e4ge"}},
        {"one item", "answer 2\n", [](Machine& m) { popup_list(m, "WAS?|_A"); }, 3,
         {"\"answer 2\" does not fit: the pop-up list has 1 item",
          "\"answer 2\" passt nicht: die Auswahlliste hat 1 Eintrag"}},
        {"no menu bar", "menu 1 1\n", [](Machine& m) { for (;;) poll_menu(m); }, 3,
         {"\"menu 1 1\" does not fit: there is no menu bar", "\"menu 1 1\" passt nicht: es gibt keine Men\u00fcleiste"}},
        {"two menus", "menu 3 1\n", menu_bar(two_menus), 3,
         {"\"menu 3 1\" does not fit: the menu bar has 2 menus",
          "\"menu 3 1\" passt nicht: die Men\u00fcleiste hat 2 Men\u00fcs"}},
        {"one menu", "menu 2 1\n", menu_bar(one_menu_one_entry), 3,
         {"\"menu 2 1\" does not fit: the menu bar has 1 menu",
          "\"menu 2 1\" passt nicht: die Men\u00fcleiste hat 1 Men\u00fc"}},
        {"two entries", "menu 1 3\n", menu_bar(two_menus), 3,
         {"\"menu 1 3\" does not fit: menu 1 has 2 entries", "\"menu 1 3\" passt nicht: Men\u00fc 1 hat 2 Eintr\u00e4ge"}},
        {"one entry", "menu 2 2\n", menu_bar(two_menus), 3,
         {"\"menu 2 2\" does not fit: menu 2 has 1 entry", "\"menu 2 2\" passt nicht: Men\u00fc 2 hat 1 Eintrag"}},
        {"a pixel of another colour", "pixel 3 4 1\n", [](Machine& m) { for (;;) poll_menu(m); }, 4,
         {"pixel (3, 4) has colour 0, expected 1", "Pixel (3, 4) hat die Farbe 0, erwartet war 1"}},
        {"a pixel off the screen", "pixel 640 0 1\n", [](Machine& m) { for (;;) poll_menu(m); }, 4,
         {"pixel (640, 0) lies off the screen, expected colour 1",
          "Pixel (640, 0) liegt au\u00dferhalb des Bildschirms, erwartet war die Farbe 1"}},
        {"a snapshot", "snapshot bild.png\n", [](Machine& m) { for (;;) poll_menu(m); }, 3,
         {"cannot write snapshot \"bild.png\": the pipe has no reader",
          "kann das Bild \"bild.png\" nicht schreiben: die Pipe hat keinen Leser"}},
        {"ten minutes", "menu 1 1\n", [](Machine& m) { for (;;) take_key(m); }, 3,
         {"\"menu 1 1\" was not taken: for 10 minutes of machine time the program has waited for a key",
          "\"menu 1 1\" wurde nicht angenommen: seit 10 Minuten Rechnerzeit wartet das Programm auf eine Taste"}},
    };
    for (const auto& c : cases) {
        for (const auto language : {frontends::Language::english, frontends::Language::german}) {
            Script script;
            std::string error;
            ASSERT_TRUE(frontends::parse_script(c.script, "test.script", script, error, language)) << error;
            test_support::ScriptHost host;
            host.snapshot_writer = failing_snapshot;
            host.play(std::move(script));
            Machine m(platform::Adapter::vga, &host);
            set_video_mode(m, mode_vga);
            const test_support::Ending end = host.run(m, c.program);
            EXPECT_EQ(end.status, c.status) << c.what;
            EXPECT_EQ(host.messages(),
                      "test.script:1: " + (language == frontends::Language::german ? c.told.german : c.told.english) +
                          "\n")
                << c.what;
        }
    }
}

TEST(ScriptMessages, ALineLeftAfterTheProgramsEndIsToldInTheScriptsLanguage) {
    for (const auto language : {frontends::Language::english, frontends::Language::german}) {
        Script script;
        std::string error;
        ASSERT_TRUE(frontends::parse_script("# end\nmenu 1 1\n", "test.script", script, error, language)) << error;
        std::ostringstream messages;
        ScriptPlayer player(std::move(script), {}, messages);
        EXPECT_EQ(player.after_program_end(0), 3);
        EXPECT_EQ(messages.str(), language == frontends::Language::german
                                      ? "test.script:2: \"menu 1 1\" wurde nicht angenommen: das Programm ist beendet\n"
                                      : "test.script:2: \"menu 1 1\" was not taken: the program has ended\n");
    }
}

}  // namespace
