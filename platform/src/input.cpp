// Keyboard buffer and mouse. Every read is a request to the host, which may
// feed input first, and costs machine time, so a program that polls in a loop
// lets machine time run on.
#include "platform/input.h"

#include <cctype>
#include <cstdio>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "services.h"

namespace platform {

namespace {

struct Named {
    const char* name;
    int key;
};
constexpr Named named_keys[] = {
    {"Return", key_return}, {"Escape", key_escape}, {"Space", key_space},
    {"Backspace", key_backspace}, {"Tab", key_tab}, {"Up", key_up},
    {"Down", key_down}, {"Left", key_left}, {"Right", key_right},
    {"Home", key_home}, {"End", key_end}, {"Delete", key_delete},
};

// A character that a line input takes as typed: no control character, and
// the blank has its name.
bool is_printable_key(char32_t code) {
    return code > 0x20 && !(code >= 0x7F && code < 0xA0) && code < 0x110000 &&
           !(code >= 0xD800 && code < 0xE000);
}

// "U+" and four to six hexadecimal digits.
int key_from_code_point_name(const std::string& name) {
    if (name.size() < 6 || name.size() > 8 || name.compare(0, 2, "U+") != 0) return key_none;
    char32_t code = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        const char c = name[i];
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'A' && c <= 'F')                   ? c - 'A' + 10
                                                                     : -1;
        if (digit < 0) return key_none;
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return is_printable_key(code) ? static_cast<int>(code) : key_none;
}

}  // namespace

int key_from_name(const std::string& name) {
    for (const auto& n : named_keys) {
        if (name == n.name) return n.key;
    }
    const std::u32string codes = decode_utf8(name);
    if (codes.size() == 1 && is_printable_key(codes[0]) && encode_utf8(codes) == name) {
        return static_cast<int>(codes[0]);
    }
    if (const int key = key_from_code_point_name(name); key != key_none) return key;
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

namespace {

// Characters that show nothing or look like a blank: spaces of other
// widths, joiners and marks of direction, fillers, variation selectors, the
// byte-order mark, soft hyphens, combining marks that would join the blank
// before them, and the code points that are no characters.
//   first    last
constexpr char32_t unseen_ranges[][2] = {
    {0x00A0, 0x00A0}, {0x00AD, 0x00AD}, {0x0300, 0x036F}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFDD0, 0xFDEF},
    {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

// A character a reader sees in a script line as itself.
bool is_seen(char32_t code) {
    if ((code & 0xFFFE) == 0xFFFE) return false;  // U+FFFE, U+FFFF and their likes in every plane
    for (const auto& range : unseen_ranges) {
        if (code >= range[0] && code <= range[1]) return false;
    }
    return true;
}

std::string code_point_name(char32_t code) {
    char name[12];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

}  // namespace

std::string key_name(int key) {
    for (const auto& n : named_keys) {
        if (key == n.key) return n.name;
    }
    if (key >= key_f1 && key <= key_f12) return "F" + std::to_string(key - key_f1 + 1);
    if (key < 0 || !is_printable_key(static_cast<char32_t>(key))) return "";
    const auto code = static_cast<char32_t>(key);
    // "#" after a blank starts a comment in a script, and a key line of a
    // character that shows nothing would look empty in an editor.
    if (code == '#' || !is_seen(code)) return code_point_name(code);
    return encode_utf8(std::u32string(1, code));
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
    // Counted before the host is called, so the host sees this read.
    if (m.input.mouse_reads_since_key_read < 2) ++m.input.mouse_reads_since_key_read;
    if (m.clock.units >= m.input.quiet_mouse_reads_until) request(m, request_mouse);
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
