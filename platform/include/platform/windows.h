// Numbered output windows 0 to 4. Window 0 is the whole screen, below the menu
// bar once one is installed. Windows keep no contents: opening, closing or
// making one current repaints nothing. Drawing coordinates are relative to the
// current window's top-left corner and everything drawn is clipped to it.
#pragma once

#include "platform/machine.h"

namespace platform {

constexpr int window_count = 5;

// Opens window n (1..4) with its drawing area at r (screen pixels; the part
// outside the screen is cut off) and makes it current. Other n do nothing.
void open_window(Machine& m, int n, Rect r);

// Closes window n (1..4); if it was current, window 0 becomes current.
// Window 0 cannot be closed; the call does nothing for it.
void close_window(Machine& m, int n);

// Makes window n current if it is open (window 0 always is). Inline: a
// traced path changes windows at every point.
inline void select_window(Machine& m, int n) {
    if (n >= 0 && n < window_count && m.windows.slots[static_cast<std::size_t>(n)].open) m.windows.current = n;
}

int current_window(const Machine& m);
bool window_is_open(const Machine& m, int n);

// The drawing area of window n in screen pixels (an empty rect if closed).
Rect window_rect(const Machine& m, int n);
// The drawing area of the current window. Inline: every block and shape
// asks for it.
inline Rect current_rect(const Machine& m) { return m.windows.slots[static_cast<std::size_t>(m.windows.current)].rect; }

// Clears window n without changing the current window: windows 1 to 4 are
// filled with the current fill pattern in the current colours; window 0 with
// the desktop background (pattern 0), then the menu bar is drawn again. A
// closed window is left alone.
void clear_window(Machine& m, int n);

// The colours that clearing window 0 uses.
void set_desktop_colours(Machine& m, int fg, int bg);

}  // namespace platform
