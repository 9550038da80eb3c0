// The frame cadence: deadlines counted from an origin that moves a second at
// a time, and the machine time each frame's end stands for.
#include "window/pacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/clock.h"

namespace frontends::window {

namespace {

constexpr std::int64_t ns_per_second = 1'000'000'000;
// A frame that would span more machine units than this (over a century of
// machine time) is never reached: such a speed counts as unlimited.
constexpr double unlimited_units_per_frame = 1e15;
constexpr std::int64_t largest_batch = std::int64_t{1} << 20;
// At an unlimited speed no more key reads than this pass the host by in a
// row.
constexpr std::int64_t most_quiet_reads = 1024;

}  // namespace

FramePacer::FramePacer(double speed, std::int64_t units, std::int64_t now_ns)
    : unlimited_(!(speed * static_cast<double>(platform::time_units_per_second) /
                       static_cast<double>(frames_per_second) <
                   unlimited_units_per_frame)),
      units_per_ns_(speed * static_cast<double>(platform::time_units_per_second) /
                    static_cast<double>(ns_per_second)) {
    restart(units, now_ns);
}

std::optional<std::int64_t> FramePacer::due_frame_end(std::int64_t units, std::int64_t now_ns) {
    // Only a reading that the batch asked for tells how fast requests come;
    // one at a frame's end would count the sleep before it.
    if (requests_since_clock_ >= batch_) {
        const std::int64_t busy_ns = now_ns - last_clock_ns_;
        batch_ = busy_ns > 0 ? std::clamp(requests_since_clock_ * clock_batch_ns / busy_ns,
                                          std::int64_t{1}, largest_batch)
                             : std::min(2 * batch_, largest_batch);
    }
    requests_since_clock_ = 0;
    if (unlimited_) see_rate(units, now_ns);
    last_clock_ns_ = now_ns;
    last_clock_units_ = units;
    schedule_clock(units);
    const std::int64_t end_ns = frame_end_ns();
    if (static_cast<double>(units) >= frame_end_units_) {
        behind_ = now_ns > end_ns;
        return end_ns;
    }
    if (now_ns >= end_ns) {
        behind_ = true;
        return end_ns;
    }
    return std::nullopt;
}

std::int64_t FramePacer::quiet_until(std::int64_t units) const {
    if (unlimited_) return std::max(units, quiet_units_);
    if (behind_) return units;
    // The first whole unit at or past the frame's end, held to int64's range
    // (a crawling speed puts the end ages ahead).
    constexpr double latest = 9.0e18;
    return static_cast<std::int64_t>(std::min(std::ceil(frame_end_units_), latest));
}

void FramePacer::frame_shown(std::int64_t units, std::int64_t now_ns) {
    // The origin moves a second at a time, so the count stays small.
    if (++frames_ > frames_per_second) {
        origin_ns_ += ns_per_second;
        frames_ = 1;
    }
    if (frame_end_ns() <= now_ns) {
        origin_ns_ = now_ns;
        frames_ = 1;
    }
    if (lag_ns(units, now_ns) > catch_up_limit_ns) {
        reference_units_ = units;
        reference_ns_ = now_ns;
    }
    last_clock_ns_ = now_ns;
    last_clock_units_ = units;
    just_shown_ = true;
    schedule_clock(units);
    schedule_frame_end();
}

void FramePacer::see_rate(std::int64_t units, std::int64_t now_ns) {
    // A reading since the frame was shown would count the showing.
    if (just_shown_) {
        just_shown_ = false;
        return;
    }
    const std::int64_t ns = now_ns - last_clock_ns_;
    const std::int64_t ran = units - last_clock_units_;
    if (ns <= 0 || ran < 0) return;
    const double rate = static_cast<double>(ran) / static_cast<double>(ns);
    // A machine that slows down (a long drawing between its reads) is
    // believed at once; one that speeds up, by doubling at most, so one
    // quick stretch does not let the next slow one pass the frame's end.
    units_per_ns_seen_ = units_per_ns_seen_ > 0 ? std::min(rate, 2 * units_per_ns_seen_) : rate;
}

void FramePacer::schedule_clock(std::int64_t units) {
    if (!unlimited_) return;
    // Held well inside int64's range: a machine that ran through a wait in
    // no time at all has an enormous rate.
    constexpr double most_units = 1e15;
    const double batch_units = std::min(units_per_ns_seen_ * static_cast<double>(clock_batch_ns), most_units);
    clock_units_ = units + static_cast<std::int64_t>(batch_units);
    // And so, however fast it seemed, a thousand reads or so at most pass.
    quiet_units_ = units + std::min(static_cast<std::int64_t>(batch_units),
                                    most_quiet_reads * platform::units_per_input_read);
}

void FramePacer::restart(std::int64_t units, std::int64_t now_ns) {
    reference_units_ = units;
    reference_ns_ = now_ns;
    origin_ns_ = now_ns;
    frames_ = 1;
    last_clock_ns_ = now_ns;
    last_clock_units_ = units;
    schedule_clock(units);
    requests_since_clock_ = 0;
    behind_ = false;
    schedule_frame_end();
}

std::int64_t FramePacer::lag_ns(std::int64_t units, std::int64_t now_ns) const {
    if (unlimited_) return 0;
    // In doubles, clipped: at a crawling speed machine time is ages ahead.
    constexpr double longest = 9.0e18;
    const double machine_ns = static_cast<double>(units - reference_units_) / units_per_ns_;
    const double lag = static_cast<double>(now_ns - reference_ns_) - machine_ns;
    return static_cast<std::int64_t>(std::clamp(lag, -longest, longest));
}

std::int64_t FramePacer::frame_end_ns() const {
    return origin_ns_ + frames_ * ns_per_second / frames_per_second;
}

void FramePacer::schedule_frame_end() {
    if (unlimited_) {
        frame_end_units_ = std::numeric_limits<double>::infinity();
        return;
    }
    // A thousandth of a unit early, so a request that lands exactly on the
    // frame's end (a menu poll at speed 1 or 2) is not lost to rounding.
    constexpr double rounding = 1e-3;
    frame_end_units_ = static_cast<double>(reference_units_) +
                       static_cast<double>(frame_end_ns() - reference_ns_) * units_per_ns_ - rounding;
}

}  // namespace frontends::window
