// The two pictures of sonnbahn: the heliocentric view in the left picture
// window, with the Sun fixed at its centre, and the geocentric view in the
// right one, with the Earth fixed. A step moves the body symbols by block
// copies, adds one track segment per body and redraws the polygon; nothing
// is ever repainted in full, so tracks stay until a menu clears the windows.
#pragma once

#include <array>

#include "platform/blocks.h"
#include "platform/machine.h"
#include "solar/planets.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/symbols.h"

namespace solar {

// The windows the two views are drawn in.
constexpr int helio_window = shell::left_window;
constexpr int geo_window = shell::right_window;

// The view a symbol operation works in: one of the two pictures.
constexpr shell::Pictures helio_view = shell::Pictures::left;
constexpr shell::Pictures geo_view = shell::Pictures::right;

// The screen saved under a body's symbol: where it was taken (top-left
// corner in its window) and whether the symbol stands on it now.
struct Background {
    platform::Block block;
    int x = 0;
    int y = 0;
    bool under_symbol = false;
};

// The closed polygon last drawn in a view, its first corner repeated at the
// end; no corners once the window has been cleared.
struct Polygon {
    std::array<Point, 6> corners{};
    int count = 0;
};

struct Views {
    Point helio_centre;  // the Sun in the left window
    Point geo_centre;    // the Earth in the right window
    // The places of the last drawing of each view, by body.
    PerBodyPoint helio_prev{};
    PerBodyPoint helio_cur{};
    PerBodyPoint geo_prev{};
    PerBodyPoint geo_cur{};
    std::array<Background, shell::body_count + 1> bg_helio{};
    std::array<Background, shell::body_count + 1> bg_geo{};
    Polygon helio_polygon;
    Polygon geo_polygon;
};

// What sonnbahn's model holds: the planets, the two views of them and the
// bodies' symbols. One instance lives in sonnbahn's run; every procedure of
// the model is given it.
struct SolarSystem {
    Planets planets;
    Views views;
    shell::Symbols symbols;
};

// The start state: both centres at (scale_x(80), scale_y(87)) of their
// windows, nothing saved, no polygon drawn.
void init_views(const shell::State& s, SolarSystem& sys);

// The heliocentric step in the left window and the geocentric one in the
// right window, from prev_pos and cur_pos of the model.
void draw_helio_view(platform::Machine& m, shell::State& s, SolarSystem& sys);
void draw_geo_view(platform::Machine& m, shell::State& s, SolarSystem& sys);

// The symbol operations at a body's place in the current window, the
// view's window; each does nothing unless the symbol's box lies strictly
// inside the window.
// Saves the screen under the box, then puts the symbol there.
void draw_symbol(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view);
// Puts the saved screen back over the box, or the blank block while the
// polygon is on (so polygon lines under the symbol go with it).
void erase_symbol(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view);
// Saves the screen under the box and draws nothing.
void save_under(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view);

// Whether the symbol box around `at` lies strictly inside the current window.
bool symbol_fits_window(const platform::Machine& m, const SolarSystem& sys, Point at);
// Whether a symbol may be handled at height y: clear of the top margin of
// sym_dy + 1 pixels, except on the VGA screen.
bool clear_of_top_margin(const shell::State& s, const SolarSystem& sys, double y);

// After a body has been switched off: takes its symbol off both windows
// where it stands and forgets what was saved under it. A body switched on
// is left alone; it comes back at the next step.
void hide_symbol(platform::Machine& m, SolarSystem& sys, int body);
// The windows have been cleared: nothing saved under the symbols and no
// polygon on the screen any more.
void forget_backgrounds(SolarSystem& sys);
// The same for the window of one view.
void forget_view_backgrounds(SolarSystem& sys, shell::Pictures view);

}  // namespace solar
