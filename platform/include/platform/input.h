// Keyboard and mouse. Keys wait in a 16-key buffer; taking one never waits.
// The mouse is read relative to the current window. Every read is a request
// to the host (which may feed input, host.h) and costs 1/3000 s of machine
// time.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/machine.h"

namespace platform {

// Key codes: a character's Unicode code point, or one of these.
constexpr int key_none = 0;
constexpr int key_backspace = 8;
constexpr int key_tab = 9;
constexpr int key_return = 13;
constexpr int key_escape = 27;
constexpr int key_space = 32;
constexpr int key_special = 0x110000;  // above every code point
constexpr int key_up = key_special + 1;
constexpr int key_down = key_special + 2;
constexpr int key_left = key_special + 3;
constexpr int key_right = key_special + 4;
constexpr int key_home = key_special + 5;
constexpr int key_end = key_special + 6;
constexpr int key_delete = key_special + 7;
constexpr int key_f1 = key_special + 0x11;  // key_f1 + n - 1 is Fn, n = 1..12
constexpr int key_f10 = key_f1 + 9;
constexpr int key_f12 = key_f1 + 11;

// Script and front-end key names ("Return", "a", "F10", ...): a named key,
// one printable character naming itself ("ä", ","), or "U+" and its code
// point in hexadecimal ("U+0023" for "#"); key_none if unknown.
int key_from_name(const std::string& name);
// The name key_from_name takes back for key; empty for a key without one.
// A character names itself only when it is seen as itself: "#", blanks of
// other widths, marks that show nothing and code points that are no
// characters are named "U+XXXX".
std::string key_name(int key);

constexpr int button_left = 1;
constexpr int button_right = 2;

struct MouseReading {
    int x = 0;        // relative to the current window; may lie outside it
    int y = 0;
    int buttons = 0;  // button_left | button_right
};

namespace detail {
// A key read after its machine time: the host's call, unless the host has
// said it is quiet, then the buffer's oldest key.
int finish_key_read(Machine& m);
}  // namespace detail

// The next key from the buffer, or key_none. Inline up to the host's call: a
// traced path reads the keyboard at every point, mostly with nothing there.
inline int take_key(Machine& m) {
    m.clock.units += units_per_input_read;
    m.input.mouse_reads_since_key_read = 0;
    if (m.clock.units < m.input.quiet_key_reads_until && m.input.key_count == 0) return key_none;
    return detail::finish_key_read(m);
}
// Position relative to the current window and the buttons held.
MouseReading read_mouse(Machine& m);
// The same in screen pixels.
MouseReading read_mouse_screen(Machine& m);

// The front end draws the mouse cursor over the screen; it is never part of
// the screen's pixels.
void show_mouse_cursor(Machine& m);
void hide_mouse_cursor(Machine& m);
bool mouse_cursor_shown(const Machine& m);

// From the screen point (x0, y0) a dotted rectangle follows the mouse while
// the left button is held; it returns the size (w, h) from the corner to the
// mouse when the button is released. Leaves nothing on the screen.
struct Size {
    int w = 0;
    int h = 0;
};
Size rubber_band(Machine& m, int x0, int y0);

}  // namespace platform
