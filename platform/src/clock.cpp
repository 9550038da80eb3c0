// Machine time: exact whole units, advanced only by the machine's own costs.
#include "platform/clock.h"

#include "platform/host.h"
#include "services.h"

namespace platform {

std::int64_t ticks(const Machine& m) { return m.clock.units / units_per_tick; }

double machine_seconds(const Machine& m) {
    return static_cast<double>(m.clock.units) / static_cast<double>(time_units_per_second);
}

std::int64_t machine_units(const Machine& m) { return m.clock.units; }


void wait_ticks(Machine& m, int n) {
    if (n > 0) advance_time(m, units_per_tick * n);
    request(m, request_wait);
}

}  // namespace platform
