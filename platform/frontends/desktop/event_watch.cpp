/*
 * Works out once a frame whether SDL has to look at its events, from what the last sleep saw,
 * whether a look is owed and how many frames went without one. rest_until waits in ppoll on the
 * connection and leaves its finding in seen_, which due, quiet and pass then go by. looked must
 * follow each look, as nothing else clears look_ or the frame count.
 */
#include "desktop/event_watch.h"

#include <poll.h>
#include <time.h>

#include <cerrno>

namespace frontends::desktop {

std::int64_t wall_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void sleep_until(std::int64_t deadline_ns) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(deadline_ns / 1'000'000'000);
    t.tv_nsec = static_cast<long>(deadline_ns % 1'000'000'000);
    // The deadline is absolute, so a sleep broken by a signal restarts with the same t.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

void EventWatch::sleep_until(std::int64_t deadline_ns) {
    // Something came, the connection failed or a signal came: SDL looks,
    // after the rest of the sleep.
    if (rest_until(deadline_ns)) desktop::sleep_until(deadline_ns);
}

bool EventWatch::rest_until(std::int64_t deadline_ns) {
    seen_ = Seen::unknown;
    const std::int64_t left = deadline_ns - wall_ns();
    if (connection_ < 0 || look_ || left <= 0) {
        desktop::sleep_until(deadline_ns);
        return false;
    }
    pollfd watched{connection_, POLLIN, 0};
    timespec t{};
    t.tv_sec = static_cast<time_t>(left / 1'000'000'000);
    t.tv_nsec = static_cast<long>(left % 1'000'000'000);
    if (ppoll(&watched, 1, &t, nullptr) == 0) {
        seen_ = Seen::nothing;
        return false;
    }
    seen_ = Seen::something;
    return true;
}

bool EventWatch::due() {
    // The count rises only when the tests before it fail: fourteen frames may pass, the fifteenth
    // looks.
    if (connection_ < 0 || look_ || seen_ == Seen::something || ++frames_unlooked_ >= look_anyway_frames) {
        return true;
    }
    // A finding serves one frame only; without a new sleep the next call polls.
    if (seen_ == Seen::nothing) {
        seen_ = Seen::unknown;
        return false;
    }
    // No sleep told (a frame that came late): a look at the connection.
    return readable();
}

bool EventWatch::quiet() {
    if (look_ || seen_ == Seen::something) return false;
    if (connection_ >= 0 && readable()) {
        seen_ = Seen::something;
        return false;
    }
    return true;
}

bool EventWatch::pass() {
    // Stops at 14 without counting, so that due, called next, reaches 15 and asks for the look.
    if (!quiet() || frames_unlooked_ + 1 >= look_anyway_frames) return false;
    ++frames_unlooked_;
    return true;
}

bool EventWatch::readable() const {
    pollfd watched{connection_, POLLIN, 0};
    return poll(&watched, 1, 0) != 0;
}

void EventWatch::looked() {
    look_ = false;
    seen_ = Seen::unknown;
    frames_unlooked_ = 0;
}

}  // namespace frontends::desktop
