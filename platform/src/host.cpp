// The host's side of the machine: the requests it answers, the input it
// feeds and what it reads to show the screen.
#include "platform/host.h"

#include "platform/input.h"
#include "services.h"

namespace platform {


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

bool push_key(Machine& m, int key) {
    auto& in = m.input;
    if (key == key_none || in.key_count == InputState::buffer_size) return false;
    in.keys[(in.key_head + in.key_count) % InputState::buffer_size] = key;
    ++in.key_count;
    return true;
}

void set_mouse(Machine& m, int screen_x, int screen_y, int buttons) {
    m.input.mouse.x = screen_x;
    m.input.mouse.y = screen_y;
    m.input.mouse.buttons = buttons;
}

void quiet_key_reads_until(Machine& m, std::int64_t units) { m.input.quiet_key_reads_until = units; }

void set_pending_answer(Machine& m, int n) { m.input.pending_answer = n; }

void set_pending_menu_choice(Machine& m, int menu, int entry) {
    m.input.pending_menu = menu;
    m.input.pending_entry = entry;
}

AwaitedAnswer awaited_answer(const Machine& m) {
    return {m.input.answer_to_alert, m.input.answer_choices, m.input.answer_text};
}

bool key_buffer_full(const Machine& m) { return m.input.key_count == InputState::buffer_size; }

bool reads_mouse_alone(const Machine& m) { return m.input.mouse_reads_since_key_read >= 2; }

const std::vector<std::uint8_t>& screen_pixels(const Machine& m) { return m.video.pixels; }

Overlay overlay(const Machine& m) {
    const MouseState& mouse = m.input.mouse;
    return {mouse.cursor_shown, mouse.x, mouse.y, mouse.buttons, mouse.band_shown, mouse.band_x0, mouse.band_y0};
}

std::shared_ptr<const VideoState> copy_screen(const Machine& m) {
    return std::make_shared<const VideoState>(m.video);
}

void restore_screen(Machine& m, const VideoState& screen) { m.video = screen; }

}  // namespace platform
