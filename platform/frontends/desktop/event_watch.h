// The desktop window's wall clock, and its sleep until a frame's end that
// watches the window's connection to its window system meanwhile. SDL looks
// at the window's events by reading the connection several times over, which
// a window at rest would do 60 times a second for nothing; where the
// connection can be watched (X11, desktop/connection.h), SDL is asked to look
// only when the window system sent something, after the window told it
// something (a picture, a title: the answers may wait in SDL's queue), or
// else now and then, since a signal SDL took (the window's closing by
// SIGTERM) waits there too. Needs no SDL, so it can be tested with a pipe.
#pragma once

#include <cstdint>

namespace frontends::desktop {

// The wall clock of the pacing: monotonic, in nanoseconds.
std::int64_t wall_ns();
// Sleeps until the monotonic clock reads `deadline_ns`: an absolute
// deadline, so a wake-up late by a little does not delay the next one.
void sleep_until(std::int64_t deadline_ns);

class EventWatch {
public:
    // SDL looks at least this often, in frames.
    static constexpr int look_anyway_frames = 15;

    // `connection`: the file descriptor to watch, -1 for none (then SDL
    // looks at every frame).
    explicit EventWatch(int connection) : connection_(connection) {}

    // Sleeps until `deadline_ns`, noting whether the window system sent
    // anything meanwhile.
    void sleep_until(std::int64_t deadline_ns);
    // Sleeps until `deadline_ns` or until the window system sends
    // something, whichever comes first: true when it came first. Where SDL
    // must look anyway, or the connection cannot be watched, it sleeps to
    // the deadline.
    bool rest_until(std::int64_t deadline_ns);
    // Whether SDL must look at the events now; called once a frame.
    bool due();
    // SDL has looked.
    void looked();
    // The window told the window system something, or SDL gave an event.
    void spoke() { look_ = true; }
    // Nothing waits: SDL looked last, and nothing came since as far as the
    // connection tells.
    bool quiet();
    // A frame's end passes without a sleep or a look, where nothing is known
    // to wait: false instead when SDL is to look at it anyway (at least every
    // look_anyway_frames frames).
    bool pass();

private:
    bool readable() const;

    enum class Seen { unknown, nothing, something };
    int connection_;
    bool look_ = true;
    Seen seen_ = Seen::unknown;
    int frames_unlooked_ = 0;
};

}  // namespace frontends::desktop
