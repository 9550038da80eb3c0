// What the machine's services share among themselves and neither a program
// nor a host calls: charging machine time, asking the host for input, the
// key buffer's one pop, and window 0's place under the menu bar.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/machine.h"

namespace platform {

// Adds machine time (the costs of clock.h); a cost below 1 adds none.
// Inline with request: a traced path reads the keyboard at every point.
inline void advance_time(Machine& m, std::int64_t units) {
    if (units > 0) m.clock.units += units;
}

// Every call to the host takes back what it said of the key and mouse reads
// before it (quiet_key_reads_until, quiet_mouse_reads_until, host.h).
inline void host_called(Machine& m) {
    m.input.quiet_key_reads_until = 0;
    m.input.quiet_mouse_reads_until = 0;
}

// Asks the host for input of the given kinds (host.h) without advancing time;
// the widgets and reads call it after adding their cost. Without a host
// nothing happens.
inline void request(Machine& m, unsigned kinds) {
    if (m.host == nullptr) return;
    host_called(m);
    m.host->on_request(m, kinds);
}

// The oldest key from the buffer, or key_none when it is empty; no request,
// no machine time.
int pop_key(InputState& in);

// The whole screen below the menu bar (window 0's area): used when a menu bar
// is installed or taken down.
void reset_window_zero(Machine& m);

}  // namespace platform
