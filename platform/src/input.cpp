// Keyboard buffer and mouse. Every read is a request to the host, which may
// feed input first, and costs machine time, so a program that polls in a loop
// lets machine time run on.
#include "platform/input.h"

#include <cctype>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/windows.h"
#include "services.h"

namespace platform {

int key_from_name(const std::string& name) {
    struct Named {
        const char* name;
        int key;
    };
    constexpr Named named[] = {
        {"Return", key_return}, {"Escape", key_escape}, {"Space", key_space},
        {"Backspace", key_backspace}, {"Tab", key_tab}, {"Up", key_up},
        {"Down", key_down}, {"Left", key_left}, {"Right", key_right},
        {"Home", key_home}, {"End", key_end}, {"Delete", key_delete},
    };
    for (const auto& n : named) {
        if (name == n.name) return n.key;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return static_cast<unsigned char>(name[0]);
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 12) return key_none;
            n = n * 10 + (name[i] - '0');
        }
        if (n >= 1 && n <= 12 && name[1] != '0') return key_f1 + n - 1;
    }
    return key_none;
}

int pop_key(InputState& in) {
    if (in.key_count == 0) return key_none;
    const int key = in.keys[static_cast<std::size_t>(in.key_head)];
    in.key_head = (in.key_head + 1) % InputState::buffer_size;
    --in.key_count;
    return key;
}

int detail::finish_key_read(Machine& m) {
    if (m.clock.units >= m.input.quiet_key_reads_until) request(m, request_key);
    return pop_key(m.input);
}

MouseReading read_mouse_screen(Machine& m) {
    advance_time(m, units_per_input_read);
    request(m, request_mouse);
    return {m.input.mouse.x, m.input.mouse.y, m.input.mouse.buttons};
}

MouseReading read_mouse(Machine& m) {
    MouseReading r = read_mouse_screen(m);
    const Rect w = current_rect(m);
    r.x -= w.x;
    r.y -= w.y;
    return r;
}

void show_mouse_cursor(Machine& m) { m.input.mouse.cursor_shown = true; }
void hide_mouse_cursor(Machine& m) { m.input.mouse.cursor_shown = false; }
bool mouse_cursor_shown(const Machine& m) { return m.input.mouse.cursor_shown; }

Size rubber_band(Machine& m, int x0, int y0) {
    auto& mouse = m.input.mouse;
    mouse.band_shown = true;
    mouse.band_x0 = x0;
    mouse.band_y0 = y0;
    MouseReading r = read_mouse_screen(m);
    while ((r.buttons & button_left) != 0) r = read_mouse_screen(m);
    mouse.band_shown = false;
    return {r.x - x0, r.y - y0};
}

}  // namespace platform
