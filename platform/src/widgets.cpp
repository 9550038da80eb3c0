// First version of the pop-up list, alert box and line input: scripted
// answers only, nothing drawn.
#include "platform/widgets.h"

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/windows.h"

namespace platform {

int popup_list(Machine& m, const std::string&) {
    for (;;) {
        advance_time(m, units_per_input_read);
        request(m, request_answer);
        if (m.input.pending_answer != 0) {
            const int n = m.input.pending_answer;
            set_pending_answer(m, 0);
            return n;
        }
    }
}

int alert_box(Machine& m, int, const std::string&, int, const std::string&) {
    return popup_list(m, "");
}

std::string read_line(Machine& m, int) {
    std::string out;
    for (;;) {
        const int k = take_key(m);
        if (k == key_return) return out;
        if (k > 0 && k < 128) out.push_back(static_cast<char>(k));
    }
}

}  // namespace platform
