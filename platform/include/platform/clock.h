// Machine time and the 18.2 Hz tick clock. Machine time advances only through
// the machine: waiting, polling the menu bar (1/60 s) and reading the keyboard
// or mouse (1/3000 s); drawing takes none. It is counted in whole units of
// 1/273000 s, so every cost is exact: a tick is 15000 units, a menu poll 4550,
// an input read 91.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform {

constexpr std::int64_t time_units_per_second = 273000;
constexpr std::int64_t units_per_tick = 15000;      // 1 / 18.2 s
constexpr std::int64_t units_per_menu_poll = 4550;  // 1 / 60 s
constexpr std::int64_t units_per_input_read = 91;   // 1 / 3000 s

// Whole ticks since the machine started.
std::int64_t ticks(const Machine& m);
double machine_seconds(const Machine& m);
std::int64_t machine_units(const Machine& m);

// Waits n ticks of machine time (n <= 0 waits none), a request to the host.
void wait_ticks(Machine& m, int n);

}  // namespace platform
