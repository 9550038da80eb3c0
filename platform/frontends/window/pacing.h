// How a window keeps machine time in step with the wall clock: the frame
// cadence both the desktop window and the web page follow. It needs no
// display and reads no clock of its own, so it can be tested.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace frontends::window {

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
constexpr std::int64_t catch_up_limit_ns = 250'000'000;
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
        return static_cast<double>(units) >= frame_end_units_ || units >= clock_units_ ||
               requests_since_clock_ >= batch_;
    }
    // With the clock read: the wall time of the frame's end if it is due at
    // this request, because the machine has reached it (the request waits
    // until then) or the wall clock has passed it; none when the request goes
    // on at once.
    std::optional<std::int64_t> due_frame_end(std::int64_t units, std::int64_t now_ns);
    // Machine time before which no request needs the clock: the end of the
    // frame under way in machine time, where the request that reaches it
    // reads the clock. A host with nothing to give before then lets key
    // reads pass it by (platform/host.h, quiet_key_reads_until). At an
    // unlimited speed no machine time ends a frame: there it is the machine
    // time the machine ran in clock_batch_ns of the wall clock lately (at
    // the readings of the clock; the machine time of a thousand key reads at
    // most), so the clock is still read about that often, and a frame comes
    // at most about that late. A machine that fell
    // behind is shown by the wall clock: then `units` is given, and every
    // request counts towards the batch that reads the clock.
    std::int64_t quiet_until(std::int64_t units) const;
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
    // At an unlimited speed: the rate since the last reading of the clock,
    // and the machine time of the next reading.
    void see_rate(std::int64_t units, std::int64_t now_ns);
    void schedule_clock(std::int64_t units);

    bool unlimited_;
    double units_per_ns_;
    std::int64_t reference_units_ = 0;
    std::int64_t reference_ns_ = 0;
    // Frame n ends at origin + n / 60 s, exactly, so the cadence never drifts.
    std::int64_t origin_ns_ = 0;
    std::int64_t frames_ = 0;
    double frame_end_units_ = 0;
    std::int64_t last_clock_ns_ = 0;
    std::int64_t last_clock_units_ = 0;
    // At an unlimited speed: machine units a wall nanosecond between the
    // readings of the clock, as seen lately; 0 before the first.
    double units_per_ns_seen_ = 0;
    bool just_shown_ = false;  // no reading of the clock since the last frame was shown
    // At an unlimited speed, the machine time at which the clock is read
    // again, about clock_batch_ns after the last reading; never otherwise.
    std::int64_t clock_units_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t quiet_units_ = 0;  // at an unlimited speed, what quiet_until gives
    std::int64_t requests_since_clock_ = 0;
    std::int64_t batch_ = 1;
    bool behind_ = false;  // the last frame was due by the wall clock, not by machine time
};

}  // namespace frontends::window
