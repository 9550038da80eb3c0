// The headless front end end to end with fake programs: how a run ends and
// with which status, the snapshot at the end, the printer file and pipe, and
// indexed PNGs that read back to the screen's colour numbers and palette,
// written through links and into pipes, never through what lies beside the
// target, never over a file the user may not write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/options.h"
#include "common/printer_file.h"
#include "common/snapshot.h"
#include "common/start.h"
#include "common/temporary_file.h"
#include "headless/headless.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "support/process.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

bool program_ran = false;  // the fake program started

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A short name, so the paths in messages are shown whole.
        char name[32];
        std::snprintf(name, sizeof name, "wb_headless_%zx", std::hash<std::string>{}(info->name() + std::to_string(::getpid())));
        dir_ = fs::temp_directory_path() / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        program_ran = false;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write_file(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    std::string read_file(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    int run(const frontends::Options& options, int (*program)(Machine&)) {
        std::ostringstream messages;
        const int status = frontends::run_headless(options, {"kehrwelt", program}, messages);
        messages_ = messages.str();
        return status;
    }

    // The temporary files a snapshot left in the test's folder.
    std::vector<std::string> temporaries_left() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) left.push_back(name);
        }
        return left;
    }

    fs::path dir_;
    std::string messages_;
};

// A fake program: a VGA screen with a red pixel at (3, 4), then a main loop.
int red_pixel_loop(Machine& m) {
    program_ran = true;
    set_video_mode(m, mode_vga);
    set_foreground(m, 4);
    plot(m, 3, 4);
    for (;;) poll_menu(m);
}

int returns_at_once(Machine& m) {
    program_ran = true;
    set_video_mode(m, mode_cga_320);
    return 0;
}

// A fake program that polls the keyboard in a tight loop, as a traced path
// does, and notes the machine time at which each key came; it ends after 'b'.
std::vector<std::int64_t> key_times;
int polls_keys(Machine& m) {
    key_times.clear();
    for (;;) {
        const int key = take_key(m);
        if (key == key_none) continue;
        key_times.push_back(machine_units(m));
        if (key == 'b') return 0;
    }
}

// While a wait runs the headless host leaves the key reads alone; the keys
// after it still reach the first read at or after its end.
TEST_F(Headless, KeysAfterAWaitReachTheFirstKeyReadAtOrAfterItsEnd) {
    write_file("keys.txt", "wait 10\nkey a\nwait 3\nkey b\n");
    frontends::Options o;
    o.script_path = path("keys.txt");
    EXPECT_EQ(run(o, polls_keys), 0) << messages_;
    const auto first_read_from = [](std::int64_t t) {
        return (t + units_per_input_read - 1) / units_per_input_read * units_per_input_read;
    };
    // The first wait starts at the first read.
    const std::int64_t a_at = first_read_from(units_per_input_read + 10 * units_per_tick);
    const std::int64_t b_at = first_read_from(a_at + 3 * units_per_tick);
    EXPECT_EQ(key_times, (std::vector<std::int64_t>{a_at, b_at}));
}

TEST_F(Headless, WithoutAScriptTheRunEndsAtTheFirstRequestAndWritesTheSnapshot) {
    frontends::Options o;
    o.headless = true;
    o.snapshot_path = path("end.png");
    EXPECT_EQ(run(o, red_pixel_loop), 0);
    EXPECT_EQ(messages_,
              "kehrwelt: script finished; the program waits for a menu choice or a key or a mouse reading\n");
    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(o.snapshot_path, image, error)) << error;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.at(3, 4), 4);
    EXPECT_EQ(image.at(4, 4), 0);
    EXPECT_EQ(temporaries_left(), std::vector<std::string>{});
}

TEST_F(Headless, TheProgramsOwnEndGivesItsStatusAndTheSnapshot) {
    frontends::Options o;
    o.snapshot_path = path("own.png");
    EXPECT_EQ(run(o, returns_at_once), 0);
    EXPECT_EQ(messages_, "");
    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(o.snapshot_path, image, error)) << error;
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.palette.size(), 4u);
}

TEST_F(Headless, AScriptThatIsBadOrMissingStopsTheRunBeforeTheProgramStarts) {
    write_file("bad.txt", "steps 2\nklick 3 4\n");
    fs::create_directories(path("folder"));
    struct Case {
        const char* script;
        std::string message;
    };
    const Case cases[] = {
        {"bad.txt", path("bad.txt") + ":2: unknown command \"klick\"\n"},
        {"none.txt", path("none.txt") + ": cannot open the script: No such file or directory\n"},
        {"folder", path("folder") + ": cannot open the script: Is a directory\n"},
    };
    for (const auto& c : cases) {
        frontends::Options o;
        o.headless = true;
        o.script_path = path(c.script);
        o.snapshot_path = path("never.png");
        program_ran = false;
        EXPECT_EQ(run(o, red_pixel_loop), 3) << c.script;
        EXPECT_EQ(messages_, c.message);
        EXPECT_FALSE(program_ran) << c.script;
        EXPECT_FALSE(fs::exists(o.snapshot_path)) << c.script;
    }
}

int returns_after_a_poll(Machine& m) {
    program_ran = true;
    set_video_mode(m, mode_vga);
    poll_menu(m);
    return 0;
}

// A line after the program's end is one it never takes: the script says
// something that did not happen.
TEST_F(Headless, ALineLeftWhenTheProgramEndsIsAScriptError) {
    struct Case {
        const char* what;
        const char* script;
        int status;
        const char* message;  // after "FILE:"
    };
    const Case cases[] = {
        {"only comments and blank lines left", "steps 1\n# the end\n\n   \n", 0, ""},
        {"a check left", "steps 1\n# the end\npixel 3 4 4\n", 3, "3: \"pixel 3 4 4\" was not taken: the program has ended\n"},
        {"a snapshot after a wait under way", "steps 1\nwait 5\nsnapshot x.png\n", 3,
         "3: \"snapshot x.png\" was not taken: the program has ended\n"},
        {"a text partly typed", "type ab\n", 3, "1: \"type ab\" was not taken: the program has ended\n"},
    };
    for (const bool through_a_pipe : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (through_a_pipe ? " through a pipe" : ""));
            const std::string script = path(through_a_pipe ? "lesson.fifo" : "lesson.txt");
            std::thread writer;
            if (through_a_pipe) {
                fs::remove(script);
                ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
                writer = std::thread([&] { std::ofstream(script, std::ios::binary) << c.script; });
            } else {
                write_file("lesson.txt", c.script);
            }
            frontends::Options o;
            o.script_path = script;
            o.snapshot_path = path("end.png");
            fs::remove(o.snapshot_path);
            // A pipe's lines are looked at as far as its writer has written,
            // and this writer is done before the program ends.
            const int status = run(o, through_a_pipe ? +[](Machine& m) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return returns_after_a_poll(m);
            } : returns_after_a_poll);
            if (writer.joinable()) writer.join();
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(messages_, c.status == 0 ? "" : script + ":" + c.message);
            EXPECT_EQ(fs::exists(o.snapshot_path), c.status == 0) << "no final snapshot after an error";
        }
    }
}

// Like a dialog: it draws over the picture and puts back what lay beneath
// when it goes away, also when the run ends while it is open.
class FakeDialog {
public:
    explicit FakeDialog(Machine& m) : m_(m) {
        set_foreground(m_, 15);
        plot(m_, 5, 5);
    }
    ~FakeDialog() {
        set_foreground(m_, 0);
        plot(m_, 5, 5);
    }
    FakeDialog(const FakeDialog&) = delete;
    FakeDialog& operator=(const FakeDialog&) = delete;

private:
    Machine& m_;
};

int waits_in_a_dialog(Machine& m) {
    set_video_mode(m, mode_vga);
    const FakeDialog dialog(m);
    for (;;) take_key(m);
}

TEST_F(Headless, TheFinalSnapshotShowsTheScreenOnViewWhenTheScriptRanOut) {
    frontends::Options o;
    o.snapshot_path = path("end.png");
    EXPECT_EQ(run(o, waits_in_a_dialog), 0);
    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(o.snapshot_path, image, error)) << error;
    EXPECT_EQ(image.at(5, 5), 15) << "the dialog as it was on view, not what it put back";
}

TEST_F(Headless, AFailedCheckEndsTheRunWithoutTheFinalSnapshot) {
    write_file("check.txt", "pixel 3 4 4\nsnapshot " + path("mid.png") + "\nsteps 1\npixel 3 4 1\n");
    frontends::Options o;
    o.script_path = path("check.txt");
    o.snapshot_path = path("end.png");
    EXPECT_EQ(run(o, red_pixel_loop), 4);
    EXPECT_EQ(messages_, path("check.txt") + ":4: pixel (3, 4) has colour 4, expected 1\n");
    EXPECT_TRUE(fs::exists(path("mid.png")));
    EXPECT_FALSE(fs::exists(path("end.png")));
}

// A fake program that never leaves the text mode the machine starts in.
int text_screen_loop(Machine& m) {
    for (;;) poll_menu(m);
}

// An animation that cannot be written ends the run with status 3 and says
// why in the run's language: a screen that never showed a picture, a pipe
// that nobody reads.
TEST_F(Headless, AnAnimationThatCannotBeWrittenSaysWhyInTheRunsLanguage) {
    const std::string gif = path("a.gif");
    const std::string pipe = path("nobody.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int (*program)(Machine&);
        frontends::Language language;
        std::string said;
    };
    const Case cases[] = {
        {gif, text_screen_loop, frontends::Language::english,
         "kehrwelt: cannot write the animation \"" + gif + "\": the screen showed no picture\n"},
        {gif, text_screen_loop, frontends::Language::german,
         "kehrwelt: kann die Animation \"" + gif + "\" nicht schreiben: der Bildschirm zeigte kein Bild\n"},
        {pipe, red_pixel_loop, frontends::Language::english,
         "kehrwelt: cannot write the animation \"" + pipe + "\": the pipe has no reader\n"},
        {pipe, red_pixel_loop, frontends::Language::german,
         "kehrwelt: kann die Animation \"" + pipe + "\" nicht schreiben: die Pipe hat keinen Leser\n"},
    };
    for (const Case& c : cases) {
        frontends::Options o;
        o.animation_path = c.path;
        o.language = c.language;
        EXPECT_EQ(run(o, c.program), 3) << c.said;
        EXPECT_NE(messages_.find(c.said), std::string::npos) << messages_;
        EXPECT_FALSE(fs::exists(gif)) << c.said;
    }
}

TEST_F(Headless, AnUnwritableFinalSnapshotGivesStatusThreeNamingThePath) {
    frontends::Options o;
    o.snapshot_path = path("missing/end.png");
    EXPECT_EQ(run(o, red_pixel_loop), 3);
    EXPECT_NE(messages_.find("kehrwelt: cannot write snapshot \"" + o.snapshot_path +
                             "\": No such file or directory\n"),
              std::string::npos)
        << messages_;
}

// Two print jobs, of two bytes and of one, each ended as the hardcopy ends
// its job, failed or not; 1 when either failed.
int prints_twice(Machine& m) {
    printer_reset(m);
    printer_send(m, 0x1B);
    printer_send(m, '*');
    const bool first = printer_end_job(m).printed;
    printer_reset(m);
    printer_send(m, 0x00);
    const bool second = printer_end_job(m).printed;
    return first && second ? 0 : 1;
}

TEST_F(Headless, PrinterBytesAreAppendedUnaltered) {
    write_file("lp.bin", "old");
    frontends::Options o;
    o.printer_path = path("lp.bin");
    EXPECT_EQ(run(o, prints_twice), 0);
    EXPECT_EQ(read_file("lp.bin"), std::string("old\x1B*", 5) + std::string(1, '\0'));
}

// Each failed job is told once, however many of its bytes went nowhere.
TEST_F(Headless, APrinterPathThatCannotBeOpenedFailsAndIsReportedOnceAJob) {
    frontends::Options o;
    o.printer_path = path("no/such/folder/lp");
    EXPECT_EQ(run(o, prints_twice), 1);
    const std::string line =
        "kehrwelt: cannot open the printer \"" + o.printer_path + "\"" + ": No such file or directory\n";
    EXPECT_EQ(messages_, line + line);
}

// A pipe nobody reads would hold open() until a reader comes: it is opened
// without waiting and fails at once, as a printer that is not there; the
// user is told in the host's language.
TEST_F(Headless, APrinterPipeNobodyReadsFailsAtOnce) {
    const std::string pipe = path("lp.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        frontends::Language language;
        std::string said;
    };
    const Case cases[] = {
        {frontends::Language::english, "kehrwelt: cannot open the printer \"" + pipe + "\": the pipe has no reader\n"},
        {frontends::Language::german,
         "kehrwelt: kann den Drucker \"" + pipe + "\" nicht \u00f6ffnen: die Pipe hat keinen Leser\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream messages;
        frontends::PrinterFile printer("kehrwelt", pipe, messages, {}, c.language);
        EXPECT_FALSE(printer.write('A'));
        EXPECT_FALSE(printer.write('B')) << "the job has failed";
        std::string where;
        EXPECT_FALSE(printer.end_job(true, where));
        EXPECT_EQ(messages.str(), c.said);
    }
}

// The printer path is the user's input: an escape sequence in it reaches
// the terminal as \x1B, not as a colour change.
TEST_F(Headless, APrinterPathIsEchoedEscaped) {
    frontends::Options o;
    o.printer_path = path("no/such/\x1B[31mred/lp");
    EXPECT_EQ(run(o, prints_twice), 1);
    EXPECT_EQ(messages_.find('\x1B'), std::string::npos) << messages_;
    EXPECT_NE(messages_.find("\\x1B[31mred/lp\": No such file or directory"), std::string::npos) << messages_;
}

// A fake program that prints a job of 1000 bytes, then waits for a menu
// choice.
int prints_a_long_job(Machine& m) {
    printer_reset(m);
    for (int i = 0; i < 1000; ++i) printer_send(m, static_cast<std::uint8_t>(i));
    if (!printer_end_job(m).printed) return 1;
    for (;;) poll_menu(m);
}

// The script has run out before the print, but the run ends only at the
// menu poll after it: a print request waits for no input.
TEST_F(Headless, APrintUnderWayRunsToItsEndAfterTheScript) {
    frontends::Options o;
    o.printer_path = path("lp.bin");
    EXPECT_EQ(run(o, prints_a_long_job), 0);
    EXPECT_EQ(read_file("lp.bin").size(), 1000u);
    EXPECT_NE(messages_.find("waits for a menu choice"), std::string::npos) << messages_;
}

TEST_F(Headless, APrinterPipeWhoseReaderHasGoneFailsTheWriteAndIsReported) {
    // As the program's start does: the write fails instead of killing the run.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::string pipe = path("lp.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened without waiting, so the printer's own opening needs no thread.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::ostringstream messages;
    frontends::PrinterFile printer("kehrwelt", pipe, messages);
    EXPECT_TRUE(printer.write('A'));
    printer.flush();
    char got = 0;
    EXPECT_EQ(::read(reader, &got, 1), 1);
    EXPECT_EQ(got, 'A');
    ::close(reader);
    EXPECT_TRUE(printer.write('B')) << "kept for the next request's worth";
    std::string where;
    EXPECT_FALSE(printer.end_job(true, where));
    EXPECT_EQ(messages.str(), "kehrwelt: cannot write to the printer \"" + pipe + "\": Broken pipe\n");
    std::signal(SIGPIPE, previous);
}

void on_alarm(int) {}

// A slow printer holds a byte back; a signal that arrives meanwhile (here an
// alarm whose handler does not restart calls) is no failure of the printer:
// the byte goes out once the printer takes it, at the end of the job.
TEST_F(Headless, ASignalWhileThePrinterIsBusyIsNoFailure) {
    const std::string pipe = path("slow.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::ostringstream messages;
    frontends::PrinterFile printer("kehrwelt", pipe, messages);
    // Fill the pipe, so the next byte waits for the reader.
    const int probe = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(probe, 0);
    const std::vector<char> block(4096, 'x');
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = ::write(probe, block.data(), block.size());
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    while (::write(probe, "x", 1) == 1) ++filled;
    ::close(probe);

    struct sigaction alarm_action {};
    alarm_action.sa_handler = on_alarm;  // no SA_RESTART: the blocked write returns EINTR
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGALRM, &alarm_action, &previous), 0);
    std::atomic<std::size_t> drained{0};
    std::thread slow_reader([&] {
        sigset_t alarm_only;
        sigemptyset(&alarm_only);
        sigaddset(&alarm_only, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm_only, nullptr);  // the alarm is for the writer
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Drains the pipe for a while; a byte given up never comes.
        char buffer[4096];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (drained <= filled && std::chrono::steady_clock::now() < until) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0) {
                drained += static_cast<std::size_t>(n);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    });
    const itimerval once{{0, 0}, {0, 100000}};
    ::setitimer(ITIMER_REAL, &once, nullptr);
    EXPECT_TRUE(printer.write('B'));
    std::string where;
    EXPECT_TRUE(printer.end_job(true, where));
    slow_reader.join();
    ::sigaction(SIGALRM, &previous, nullptr);
    ::close(reader);
    EXPECT_EQ(drained.load(), filled + 1);
    EXPECT_EQ(messages.str(), "");
}

// Opened on the first byte; the bytes go out a printer request's worth at a
// time, and what is left at the end of the job.
TEST_F(Headless, APrinterFileIsOpenedOnTheFirstByteAndWrittenByTheRequestsWorth) {
    std::ostringstream messages;
    frontends::PrinterFile printer("kehrwelt", path("lp.bin"), messages);
    EXPECT_FALSE(fs::exists(path("lp.bin")));
    EXPECT_TRUE(printer.write('A'));
    EXPECT_TRUE(fs::exists(path("lp.bin")));
    for (int i = 1; i < printer_bytes_per_request; ++i) EXPECT_TRUE(printer.write('B'));
    EXPECT_EQ(read_file("lp.bin").size(), static_cast<std::size_t>(printer_bytes_per_request));
    EXPECT_TRUE(printer.write('C'));
    printer.flush();
    EXPECT_EQ(read_file("lp.bin").back(), 'C') << "flushed before the program waits";
    EXPECT_TRUE(printer.write('D'));
    std::string where;
    EXPECT_TRUE(printer.end_job(true, where));
    EXPECT_EQ(read_file("lp.bin").size(), static_cast<std::size_t>(printer_bytes_per_request) + 2);
    EXPECT_EQ(messages.str(), "");
}

// A printer that takes nothing (a full pipe nobody drains) is waited for in
// short slices, and between them the host gets its turn, which may end the
// run: the window closes while the printer holds the bytes back.
TEST_F(Headless, WhileAPrinterHoldsTheBytesBackTheHostGetsItsTurnEverySlice) {
    const std::string pipe = path("stalled.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int turns = 0;
    std::ostringstream messages;
    bool ended = false;
    const auto began = std::chrono::steady_clock::now();
    {
        frontends::PrinterFile printer("kehrwelt", pipe, messages, [&turns] {
            if (++turns == 3) throw RunEnded{0};
        });
        try {
            for (;;) printer.write('x');
        } catch (const RunEnded&) {
            ended = true;
        }
    }
    const auto took = std::chrono::steady_clock::now() - began;
    ::close(reader);
    EXPECT_TRUE(ended);
    EXPECT_EQ(turns, 3);
    EXPECT_LT(took, std::chrono::seconds(1)) << "three slices of " << frontends::printer_wait_slice_ms << " ms";
    EXPECT_EQ(messages.str(), "");
}

TEST_F(Headless, SnapshotsReadBackAsColourNumbersAndTheShownPalette) {
    struct Case {
        platform::Adapter adapter;
        int mode;
        int colours;
    };
    // adapter  mode           colours
    constexpr Case cases[] = {
        {platform::Adapter::hercules, mode_hercules, 2},
        {platform::Adapter::cga, mode_cga_640, 2},
        {platform::Adapter::cga, mode_cga_320, 4},
        {platform::Adapter::ega_or_vga, mode_ega, 16},
        {platform::Adapter::vga, mode_vga, 16},
        {platform::Adapter::vga, mode_mcga, 256},
    };
    for (const auto& c : cases) {
        Machine m(c.adapter);
        ASSERT_TRUE(set_video_mode(m, c.mode));
        select_cga_palette(m, 0);
        set_dac_entry(m, 5, 10, 20, 30);
        // Every colour number once along the top rows, then a corner mark.
        for (int n = 0; n < c.colours; ++n) {
            set_foreground(m, n);
            plot(m, n % screen_width(m), n / screen_width(m));
        }
        set_foreground(m, c.colours - 1);
        plot(m, screen_width(m) - 1, screen_height(m) - 1);

        const std::string file = path("mode.png");
        std::string error;
        ASSERT_TRUE(frontends::write_snapshot(m, file, error)) << error;
        frontends::IndexedImage image;
        ASSERT_TRUE(frontends::read_indexed_png(file, image, error)) << error;
        ASSERT_EQ(image.width, screen_width(m));
        ASSERT_EQ(image.height, screen_height(m));
        ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(c.colours)) << c.mode;
        for (int n = 0; n < c.colours; ++n) {
            const Rgb shown = shown_colour(m, n);
            EXPECT_EQ(image.palette[n].r, shown.r) << c.mode << " colour " << n;
            EXPECT_EQ(image.palette[n].g, shown.g) << c.mode << " colour " << n;
            EXPECT_EQ(image.palette[n].b, shown.b) << c.mode << " colour " << n;
        }
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                ASSERT_EQ(image.at(x, y), screen_pixel(m, x, y)) << c.mode << " at " << x << "," << y;
            }
        }
    }
}

// A red pixel at (3, 4) on a VGA screen.
Machine marked_screen() {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    set_foreground(m, 4);
    plot(m, 3, 4);
    return m;
}

TEST_F(Headless, ASnapshotThroughASymlinkWritesTheFileItLeadsToAndKeepsTheLink) {
    struct Case {
        const char* link;
        const char* leads_to;  // relative to the link's folder
        bool exists;
    };
    const Case cases[] = {
        {"link.png", "pictures/shot.png", true},
        {"dangling.png", "pictures/new.png", false},
    };
    fs::create_directories(path("pictures"));
    const Machine m = marked_screen();
    for (const auto& c : cases) {
        const std::string target = path(c.leads_to);
        if (c.exists) write_file(c.leads_to, "an older picture");
        fs::create_symlink(c.leads_to, path(c.link));
        std::string error;
        ASSERT_TRUE(frontends::write_snapshot(m, path(c.link), error)) << c.link << ": " << error;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path(c.link)))) << c.link;
        frontends::IndexedImage image;
        ASSERT_TRUE(frontends::read_indexed_png(target, image, error)) << c.link << ": " << error;
        EXPECT_EQ(image.at(3, 4), 4) << c.link;
        EXPECT_EQ(temporaries_left(), std::vector<std::string>{}) << c.link;
    }
}

TEST_F(Headless, ASnapshotIntoAPipeWritesThePictureAndLeavesThePipe) {
    const std::string pipe = path("shot.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader opened without waiting lets the snapshot open the pipe at
    // once; the picture of a nearly empty screen fits the pipe's buffer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_TRUE(frontends::write_snapshot(marked_screen(), pipe, error)) << error;
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe is still there";
    EXPECT_EQ(temporaries_left(), std::vector<std::string>{});

    write_file("received.png", received);
    frontends::IndexedImage image;
    ASSERT_TRUE(frontends::read_indexed_png(path("received.png"), image, error)) << error;
    EXPECT_EQ(image.at(3, 4), 4);
}

TEST_F(Headless, ASnapshotOverAFolderFailsAndLeavesNoPartFile) {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    fs::create_directories(path("taken.png"));
    std::string error;
    EXPECT_FALSE(frontends::write_snapshot(m, path("taken.png"), error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_EQ(temporaries_left(), std::vector<std::string>{});

    frontends::IndexedImage image;
    write_file("text.png", "not a picture");
    EXPECT_FALSE(frontends::read_indexed_png(path("text.png"), image, error));
}

// The user the tests run as may write everything when that is root; what an
// ordinary user may not do is then tried in a child that gives root up.
// Gives f's result and the error it reports.
bool as_ordinary_user(const std::function<bool(std::string&)>& f, std::string& error) {
    if (::geteuid() != 0) return f(error);
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t nobody = 65534;
        std::string why = "cannot become an ordinary user";
        const bool done = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 && f(why);
        if (::write(channel[1], why.data(), why.size()) < 0) _exit(3);
        _exit(done ? 0 : 1);
    }
    ::close(channel[1]);
    error.clear();
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) error.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Headless, ASnapshotLeavesWhateverHasTheNameOfItsTemporaryFile) {
    struct Case {
        const char* what;
        bool link;  // a symbolic link to victim.txt, else a file of its own
    };
    const Case cases[] = {{"a link planted there", true}, {"a file of that name", false}};
    const Machine m = marked_screen();
    const std::string planted = fs::path(frontends::temporary_name(dir_.string(), 0)).filename().string();
    for (const auto& c : cases) {
        write_file("victim.txt", "someone's data");
        fs::remove(path(planted));
        if (c.link) {
            fs::create_symlink(path("victim.txt"), path(planted));
        } else {
            write_file(planted, "a download under way");
        }
        std::string error;
        ASSERT_TRUE(frontends::write_snapshot(m, path("shot.png"), error)) << c.what << ": " << error;
        EXPECT_EQ(read_file("victim.txt"), "someone's data") << c.what;
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(path(planted))), c.link) << c.what;
        if (!c.link) {
            EXPECT_EQ(read_file(planted), "a download under way") << c.what;
        }
        frontends::IndexedImage image;
        ASSERT_TRUE(frontends::read_indexed_png(path("shot.png"), image, error)) << c.what << ": " << error;
        EXPECT_EQ(image.at(3, 4), 4) << c.what;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "victim.txt" || name == "shot.png" || name == planted)
                << c.what << ": left behind " << name;
        }
    }
}

TEST_F(Headless, ASnapshotOverAFileTheUserMayNotWriteIsRefusedAndTheFileKept) {
    fs::permissions(dir_, fs::perms::all);  // the ordinary user's child may write in it
    write_file("kept.png", "the teacher's picture");
    fs::permissions(path("kept.png"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Machine m = marked_screen();
    std::string error;
    const bool written = as_ordinary_user(
        [&](std::string& why) { return frontends::write_snapshot(m, path("kept.png"), why); }, error);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(read_file("kept.png"), "the teacher's picture");
    EXPECT_EQ(fs::status(path("kept.png")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(Headless, ANewSnapshotTakesItsModeFromTheUmaskAndAReplacedOneKeepsItsOwn) {
    struct Case {
        const char* what;
        mode_t umask;
        int existing_mode;  // -1: no file there yet
        int mode;
    };
    const Case cases[] = {
        {"new, umask 022", 022, -1, 0644},
        {"new, umask 077", 077, -1, 0600},
        {"replacing a private picture", 022, 0600, 0600},
        {"replacing a shared picture", 077, 0664, 0664},
    };
    const Machine m = marked_screen();
    for (const auto& c : cases) {
        fs::remove(path("mode.png"));
        if (c.existing_mode >= 0) {
            write_file("mode.png", "older");
            ::chmod(path("mode.png").c_str(), static_cast<mode_t>(c.existing_mode));
        }
        const mode_t previous = ::umask(c.umask);
        std::string error;
        const bool written = frontends::write_snapshot(m, path("mode.png"), error);
        ::umask(previous);
        ASSERT_TRUE(written) << c.what << ": " << error;
        struct stat found {};
        ASSERT_EQ(::stat(path("mode.png").c_str(), &found), 0);
        EXPECT_EQ(found.st_mode & 07777, static_cast<mode_t>(c.mode)) << c.what;
    }
}

TEST_F(Headless, ASnapshotIntoAPipeNobodyReadsFailsAtOnce) {
    const std::string pipe = path("nobody.fifo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        frontends::Language language;
        std::string said;
    };
    const Case cases[] = {
        {frontends::Language::english, "kehrwelt: cannot write snapshot \"" + pipe + "\": the pipe has no reader\n"},
        {frontends::Language::german,
         "kehrwelt: kann das Bild \"" + pipe + "\" nicht schreiben: die Pipe hat keinen Leser\n"},
    };
    for (const Case& c : cases) {
        // Should the writing wait for a reader after all, one comes after a
        // while, so the test fails instead of hanging.
        std::atomic<bool> done{false};
        std::atomic<bool> rescued{false};
        std::thread rescuer([&] {
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            rescued = true;
            const int reader = ::open(pipe.c_str(), O_RDONLY);
            char buffer[4096];
            while (::read(reader, buffer, sizeof buffer) > 0) {
            }
            ::close(reader);
        });
        frontends::Options o;
        o.snapshot_path = pipe;
        o.language = c.language;
        const int status = run(o, red_pixel_loop);
        done = true;
        rescuer.join();
        EXPECT_FALSE(rescued) << "the snapshot waited for a reader";
        EXPECT_EQ(status, 3);
        EXPECT_NE(messages_.find(c.said), std::string::npos) << messages_;
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
}

TEST_F(Headless, ASnapshotThatCannotBeWrittenSaysWhy) {
    const Machine m = marked_screen();
    struct Case {
        std::string path;
        frontends::Language language;
        std::string reason;
    };
    // /proc/version is there and is no file one can replace: root may write
    // it but nobody may put a file beside it, anyone else may not write it.
    // Our own words are in the language asked for, the system's as it says them.
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {std::string("cut\0here.png", 12), frontends::Language::english, "the file name holds a NUL byte"},
        {"/proc/version", frontends::Language::english,
         root ? "cannot create a file beside it: No such file or directory" : "Permission denied"},
        {"/proc/version", frontends::Language::german,
         root ? "kann keine Datei daneben anlegen: No such file or directory" : "Permission denied"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(frontends::write_snapshot(m, c.path, error, c.language)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_FALSE(fs::exists("cut")) << "nothing under the name cut at the NUL";
}

// The temporary file's name is short whatever the target's: a name of 255
// bytes, as long as the system allows, is written.
TEST_F(Headless, ASnapshotUnderTheLongestNameTheSystemAllowsIsWritten) {
    const std::string name = std::string(251, 'a') + ".png";
    ASSERT_EQ(name.size(), 255u);
    std::string error;
    ASSERT_TRUE(frontends::write_snapshot(marked_screen(), path(name), error)) << error;
    frontends::IndexedImage image;
    ASSERT_TRUE(frontends::read_indexed_png(path(name), image, error)) << error;
    EXPECT_EQ(image.at(3, 4), 4);
    EXPECT_EQ(temporaries_left(), std::vector<std::string>{});
}

// SIGINT, SIGTERM and SIGHUP end a headless run wherever it is; one that comes while
// a snapshot is being written leaves no temporary file. The script writes
// snapshots one after the other, so most signals arrive during one.
TEST_F(Headless, ASignalDuringASnapshotLoopLeavesNoTemporaryFile) {
    std::string script = "key Return\n";
    for (int i = 0; i < 20000; ++i) script += "snapshot loop.png\n";
    write_file("loop.script", script);
    for (const char* signal_name : {"INT", "TERM", "HUP"}) {
        for (int run = 0; run < 8; ++run) {
            const std::string delay = "0." + std::to_string(10 + 4 * run);
            test_support::run_command("cd '" + dir_.string() + "' && timeout -s " + signal_name + " " + delay + " " +
                                      test_support::program_path("kehrwelt") +
                                      " --headless --script loop.script 2>&1");
            EXPECT_EQ(temporaries_left(), std::vector<std::string>{}) << "SIG" << signal_name << " after " << delay
                                                                       << " s";
        }
    }
    EXPECT_TRUE(fs::exists(path("loop.png"))) << "the loop had begun";
}

}  // namespace
