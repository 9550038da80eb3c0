// The window table: five numbered drawing areas over one screen.
#include "platform/windows.h"

#include <algorithm>

#include "platform/draw.h"
#include "platform/widgets.h"
#include "services.h"

namespace platform {
namespace {

bool valid(int n) { return n >= 0 && n < window_count; }

// Sums are widened to long long so that r.x + r.w cannot overflow int. The far edges are raised to
// at least x1 and y1, so sizes never go negative: on a 640-wide screen, x = -10, w = 50 gives x 0,
// width 40, while x = 700, w = 50 gives width 0.
Rect clip_to_screen(const Machine& m, Rect r) {
    const long long x1 = std::max<long long>(r.x, 0);
    const long long y1 = std::max<long long>(r.y, 0);
    const long long x2 = std::max(std::min<long long>(static_cast<long long>(r.x) + r.w, m.video.width), x1);
    const long long y2 = std::max(std::min<long long>(static_cast<long long>(r.y) + r.h, m.video.height), y1);
    return {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1)};
}

}  // namespace

// The rectangle is stored, not recomputed, so a later change to the menu bar or screen size needs
// another call.
void reset_window_zero(Machine& m) {
    const int top = m.menu.installed ? menu_bar_height(m) : 0;
    m.windows.slots[0] = {true, {0, top, m.video.width, std::max(m.video.height - top, 0)}};
}

void open_window(Machine& m, int n, Rect r) {
    // Window 0 is refused here and in close_window, which falls back to it as the current window.
    if (n < 1 || n >= window_count) return;
    m.windows.slots[n] = {true, clip_to_screen(m, r)};
    m.windows.current = n;
}

void close_window(Machine& m, int n) {
    if (n < 1 || n >= window_count) return;
    // The old rectangle stays in the slot, but window_rect returns an empty one while open is
    // false.
    m.windows.slots[n].open = false;
    if (m.windows.current == n) m.windows.current = 0;
}


int current_window(const Machine& m) { return m.windows.current; }

bool window_is_open(const Machine& m, int n) { return valid(n) && m.windows.slots[n].open; }

Rect window_rect(const Machine& m, int n) {
    if (!window_is_open(m, n)) return {};
    return m.windows.slots[n].rect;
}

void clear_window(Machine& m, int n) {
    if (!window_is_open(m, n)) return;
    // current_rect and fill_box take no window number, so n is made current for the fill and the
    // caller's choice restored at the end.
    const int keep = m.windows.current;
    m.windows.current = n;
    const Rect r = current_rect(m);
    if (n == 0) {
        const DrawState saved = m.draw;
        set_colours(m, m.windows.desktop_fg, m.windows.desktop_bg);
        set_fill_pattern(m, 0);
        fill_box(m, 0, 0, r.w - 1, r.h - 1);
        m.draw = saved;
        if (m.menu.installed) draw_menu_bar(m);
    } else {
        fill_box(m, 0, 0, r.w - 1, r.h - 1);
    }
    m.windows.current = keep;
}

void set_desktop_colours(Machine& m, int fg, int bg) {
    m.windows.desktop_fg = fg;
    m.windows.desktop_bg = bg;
}

}  // namespace platform
