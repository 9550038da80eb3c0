// Wall-clock pacing (the desktop window's frame cadence and the web page's
// sleeps), the mouse-button latch and snapshot names: the parts of a window
// that need no display, kept apart so they can be tested.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "desktop/desktop.h"
#include "platform/clock.h"

namespace frontends::desktop {

namespace {

constexpr std::int64_t ns_per_second = 1'000'000'000;
// A frame that would span more machine units than this (over a century of
// machine time) is never reached: such a speed counts as unlimited.
constexpr double unlimited_units_per_frame = 1e15;
constexpr std::int64_t largest_batch = std::int64_t{1} << 20;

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
    last_clock_ns_ = now_ns;
    const std::int64_t end_ns = frame_end_ns();
    if (static_cast<double>(units) >= frame_end_units_ || now_ns >= end_ns) return end_ns;
    return std::nullopt;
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
    schedule_frame_end();
}

void FramePacer::restart(std::int64_t units, std::int64_t now_ns) {
    reference_units_ = units;
    reference_ns_ = now_ns;
    origin_ns_ = now_ns;
    frames_ = 1;
    last_clock_ns_ = now_ns;
    requests_since_clock_ = 0;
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

Pace pace(const ClockSync& sync, std::int64_t units, std::int64_t wall_us, double speed) {
    // An hour bounds a single answer, so even a crawling speed converts to a
    // whole number safely; the host sleeps in short slices anyway.
    constexpr double longest_sleep_us = 3600.0e6;
    const double machine_us = static_cast<double>(units - sync.reference_units) * 1.0e6 /
                              static_cast<double>(platform::time_units_per_second) / speed;
    const double lead_us = machine_us - static_cast<double>(wall_us - sync.reference_wall_us);
    if (lead_us > static_cast<double>(sleep_threshold_us)) {
        return {static_cast<std::int64_t>(std::min(lead_us, longest_sleep_us)), false};
    }
    if (lead_us < -static_cast<double>(catch_up_limit_us)) return {0, true};
    return {};
}

void ButtonLatch::press(int button) {
    shown_ |= button;
    unseen_ |= button;
    held_back_ &= ~button;
}

void ButtonLatch::release(int button) {
    if ((unseen_ & button) != 0) {
        held_back_ |= button;
    } else {
        shown_ &= ~button;
    }
}

void ButtonLatch::seen() {
    shown_ &= ~held_back_;
    held_back_ = 0;
    unseen_ = 0;
}

void PointerPin::move(int x, int y) {
    x_ = x;
    y_ = y;
}

void PointerPin::button_changed(int x, int y) {
    move(x, y);
    pinned_ = true;
    pinned_x_ = x;
    pinned_y_ = y;
}

void PointerPin::seen() { pinned_ = false; }

std::string snapshot_file_name(const std::string& program, const std::tm& t, int n) {
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = program + stamp;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    return name + ".png";
}

std::string scene_file_name(const std::string& program, int n) {
    return program + "-szene-" + std::to_string(n) + ".script";
}

}  // namespace frontends::desktop
