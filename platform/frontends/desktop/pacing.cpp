// Wall-clock pacing, the mouse-button latch and snapshot names of the desktop
// window: the parts that need no display, kept apart so they can be tested.
#include <algorithm>
#include <cstdio>

#include "desktop/desktop.h"
#include "platform/clock.h"

namespace frontends::desktop {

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

std::string snapshot_file_name(const std::string& program, const std::tm& t, int n) {
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = program + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".png";
}

}  // namespace frontends::desktop
