// The desktop window: its run, and the bookkeeping that needs no window
// (keeping machine time in step with the wall clock, holding back a mouse
// release until the program has seen the press, naming snapshots). The SDL
// host itself lives in desktop.cpp behind run_desktop.
#pragma once

#include <cstdint>
#include <ctime>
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

// Machine time runs ahead of the wall clock by at most this before the host
// sleeps, so thousands of cheap requests a second cost nearly nothing.
constexpr std::int64_t sleep_threshold_us = 2000;
// Machine time that lags further than this (a slow host, a long drawing) is
// not made up: the reference moves, so the program does not race afterwards.
constexpr std::int64_t catch_up_limit_us = 250000;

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

// "<program>-YYYYMMDD-HHMMSS.png", with "-<n>" before ".png" for n > 1, so a
// second snapshot within the same second gets a name of its own.
std::string snapshot_file_name(const std::string& program, const std::tm& local_time, int n);

}  // namespace frontends::desktop
