// Machine time: exact whole units, advanced only by the machine's own costs.
#include "platform/clock.h"

#include "platform/host.h"

namespace platform {

std::int64_t ticks(const Machine& m) { return m.clock.units / units_per_tick; }

double machine_seconds(const Machine& m) {
    return static_cast<double>(m.clock.units) / static_cast<double>(time_units_per_second);
}

std::int64_t machine_units(const Machine& m) { return m.clock.units; }

void advance_time(Machine& m, std::int64_t units) {
    if (units > 0) m.clock.units += units;
}

void request(Machine& m, unsigned kinds) {
    if (m.host != nullptr) m.host->on_request(m, kinds);
}

void wait_ticks(Machine& m, int n) {
    if (n > 0) advance_time(m, units_per_tick * n);
    request(m, request_wait);
}

std::string describe_request(unsigned kinds) {
    struct Word {
        unsigned kind;
        const char* text;
    };
    constexpr Word words[] = {
        {request_menu, "a menu choice"},
        {request_answer, "an answer to an alert box or pop-up list"},
        {request_key, "a key"},
        {request_mouse, "a mouse reading"},
        {request_wait, "time to pass"},
        {request_print, "the printer"},
    };
    std::string out;
    for (const auto& w : words) {
        if ((kinds & w.kind) == 0) continue;
        if (!out.empty()) out += " or ";
        out += w.text;
    }
    return out.empty() ? "nothing" : out;
}

}  // namespace platform
