// The desktop window: its run, and the bookkeeping that needs no window (the
// frame cadence that keeps machine time in step with the wall clock, holding
// back a mouse release until the program has seen the press, naming
// snapshots). The SDL host itself lives in desktop.cpp behind run_desktop.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "common/options.h"
#include "common/start.h"

namespace frontends {

// The desktop window's run, for a command line without --headless: builds
// the machine with its own host, plays --script first if given, then hands
// over to the user. Returns the exit status (exit_no_display on a host
// without a display); writes --snapshot after the run.
int run_desktop(const Options& options, const ProgramEntry& program);

}  // namespace frontends

namespace frontends::desktop {

// The window shows the screen once a display frame, 60 times a second, and
// keeps machine time in step with the wall clock frame by frame. Within the
// frame under way the machine runs as fast as it can; the request that
// reaches the frame's end in machine time waits until the frame's end in wall
// time, a deadline counted from a fixed origin, and there the screen is
// shown. So at speed 1 every menu poll, and every 50 input reads, end one
// frame each, and the time a present takes is made up by the next deadline
// instead of adding up. A machine that falls behind (a slow host, a long
// drawing, an unlimited speed) is shown when the wall clock passes the
// frame's end. Wall times are nanoseconds of a monotonic clock.
constexpr std::int64_t frames_per_second = 60;
// Machine time that lags further than this (a slow host, a long drawing) is
// not made up: the reference moves, so the program does not race afterwards.
constexpr std::int64_t catch_up_limit_us = 250000;
constexpr std::int64_t catch_up_limit_ns = catch_up_limit_us * 1000;
// Between two readings of the clock a request only compares numbers; a
// machine that never reaches the end of a frame in machine time reads it
// after as many requests as took about this long lately.
constexpr std::int64_t clock_batch_ns = 250'000;

class FramePacer {
public:
    // The machine stands at `units` at wall time `now_ns` and runs `speed`
    // times as fast as a real one; an infinite speed (or one so large that a
    // frame would span ages of machine time) never waits.
    FramePacer(double speed, std::int64_t units, std::int64_t now_ns);

    // At every request, without the clock: true when this request must read
    // it, because machine time has reached the end of the frame under way or
    // a batch of requests has passed since the last reading.
    bool wants_clock(std::int64_t units) {
        ++requests_since_clock_;
        return static_cast<double>(units) >= frame_end_units_ || requests_since_clock_ >= batch_;
    }
    // With the clock read: the wall time of the frame's end if it is due at
    // this request, because the machine has reached it (the request waits
    // until then) or the wall clock has passed it; none when the request goes
    // on at once.
    std::optional<std::int64_t> due_frame_end(std::int64_t units, std::int64_t now_ns);
    // The frame has been shown, at `now_ns`: the next one is scheduled, from
    // `now_ns` if this one came later than a whole frame, and a machine more
    // than catch_up_limit_ns behind is moved to the wall clock.
    void frame_shown(std::int64_t units, std::int64_t now_ns);
    // Frames start afresh from this moment, as after a pause.
    void restart(std::int64_t units, std::int64_t now_ns);
    // How far machine time `units` lags behind the wall clock; negative when
    // it is ahead, 0 for an unlimited speed.
    std::int64_t lag_ns(std::int64_t units, std::int64_t now_ns) const;

private:
    std::int64_t frame_end_ns() const;
    void schedule_frame_end();

    bool unlimited_;
    double units_per_ns_;
    std::int64_t reference_units_ = 0;
    std::int64_t reference_ns_ = 0;
    // Frame n ends at origin + n / 60 s, exactly, so the cadence never drifts.
    std::int64_t origin_ns_ = 0;
    std::int64_t frames_ = 0;
    double frame_end_units_ = 0;
    std::int64_t last_clock_ns_ = 0;
    std::int64_t requests_since_clock_ = 0;
    std::int64_t batch_ = 1;
};

// The web page cannot keep a deadline of its own: it gives the browser its
// turn through timers that wake when they like, and asks at a request how
// far machine time is ahead of the wall clock. Machine time runs ahead by at
// most sleep_threshold_us before the host sleeps, so thousands of cheap
// requests a second cost nearly nothing.
constexpr std::int64_t sleep_threshold_us = 2000;

// Machine time and wall time at the same instant; the pacing counts from it.
struct ClockSync {
    std::int64_t reference_units = 0;
    std::int64_t reference_wall_us = 0;
};

struct Pace {
    std::int64_t sleep_us = 0;  // wall time to sleep before answering the request
    bool rebase = false;        // too far behind: the reference should move to now
};

// What to do at a request when the machine stands at `units` and the wall
// clock at `wall_us`, the machine running `speed` times as fast as a real one
// (an infinite speed never sleeps).
Pace pace(const ClockSync& sync, std::int64_t units, std::int64_t wall_us, double speed);

// Mouse buttons as the program sees them. A press and its release that both
// arrive before the program reads the mouse would cancel out and the click
// would be lost, so the release waits until the program has seen the press.
class ButtonLatch {
public:
    void press(int button);
    void release(int button);
    // The program has read the buttons: releases held back take effect.
    void seen();
    int buttons() const { return shown_; }

private:
    int shown_ = 0;
    int unseen_ = 0;     // pressed since the program last read the mouse
    int held_back_ = 0;  // released, but the press is still unseen
};

// Where the program sees the pointer, in window pixels. A button that
// changes and a move that follows before the program reads the mouse would
// show the change at the new place (a release on a menu title, then a quick
// move down, would choose the entry below), so the place of the last button
// change holds until the program has read the mouse.
class PointerPin {
public:
    void move(int x, int y);
    void button_changed(int x, int y);
    // The program has read the mouse: the pointer's latest place shows.
    void seen();
    int x() const { return pinned_ ? pinned_x_ : x_; }
    int y() const { return pinned_ ? pinned_y_ : y_; }

private:
    int x_ = 0;
    int y_ = 0;
    bool pinned_ = false;
    int pinned_x_ = 0;
    int pinned_y_ = 0;
};

// "<program>-YYYYMMDD-HHMMSS.png", with "-<n>" before ".png" for n > 1, so a
// second snapshot within the same second gets a name of its own.
std::string snapshot_file_name(const std::string& program, const std::tm& local_time, int n);

// "<program>-szene-<n>.script": the scene the record key writes, n from 1.
std::string scene_file_name(const std::string& program, int n);

}  // namespace frontends::desktop
