// The heliocentric and geocentric pictures, drawn one step at a time: the
// old symbols are taken away, the track segments drawn, then the screen under
// each new place is saved and the symbol put there, so the end of a track
// comes back when its symbol moves on. The polygon is drawn last, over the
// symbols.
#include "solar/views.h"

#include "platform/draw.h"
#include "platform/position.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/symbols.h"
#include "shell/state.h"

namespace solar {

namespace {

constexpr int solid_style = 1;
constexpr int dashed_style = 5;

// The inner planets that the polygon joins, in its order after the body at
// its first two corners; Jupiter is never part of it.
constexpr int polygon_planets[] = {shell::body_mercury, shell::body_venus, shell::body_mars};

struct Box {
    double x1, y1, x2, y2;
};

Box symbol_box(const SolarSystem& sys, Point at) {
    return {at.x - sys.planets.sym_dx, at.y - sys.planets.sym_dy, at.x + sys.planets.sym_dx, at.y + sys.planets.sym_dy};
}

Background& background(SolarSystem& sys, int body, shell::Pictures view) {
    return view == geo_view ? sys.views.bg_geo[static_cast<std::size_t>(body)] : sys.views.bg_helio[static_cast<std::size_t>(body)];
}

// The screen under a symbol box, as large as the symbol itself: the box's
// own truncated corners can make it a row or a column smaller, and the
// symbol's edge would then stay behind when it moves on. The block is saved
// into the one already there, so an animation step allocates nothing.
void save_box(const platform::Machine& m, const SolarSystem& sys, Background& saved, Point at, int body, bool under_symbol) {
    const Box box = symbol_box(sys, at);
    const platform::Block& symbol = sys.symbols.symbol[static_cast<std::size_t>(body)];
    saved.x = platform::to_position(box.x1);
    saved.y = platform::to_position(box.y1);
    saved.under_symbol = under_symbol;
    if (symbol.empty()) {
        saved.block = platform::Block{};
        return;
    }
    platform::save_block_into(m, saved.block, saved.x, saved.y, saved.x + symbol.w - 1, saved.y + symbol.h - 1);
}

// A block put with its top-left corner at the symbol box's corner.
void put_at_box(platform::Machine& m, SolarSystem& sys, const platform::Block& block, Point at) {
    const Box box = symbol_box(sys, at);
    platform::put_block(m, block, platform::to_position(box.x1), platform::to_position(box.y1));
}

// Tracks are drawn in the Sun's colour, which on the CGA 320 screen is the
// white of the windows' checkerboard; there they take the Earth's black.
int track_colour(const shell::State& s) {
    const int body = s.display.screen_type == shell::ScreenType::cga_320 ? shell::body_earth : shell::body_sun;
    return s.bodies.body_colour[static_cast<std::size_t>(body)];
}

// Every place of the views lies within a screen or two of its window, so
// the ends need no cutting before they are truncated.
void draw_line(platform::Machine& m, const Point& from, const Point& to) {
    platform::draw_line(m, platform::to_position(from.x), platform::to_position(from.y), platform::to_position(to.x),
                        platform::to_position(to.y));
}

void plot(platform::Machine& m, const Point& p) { platform::plot(m, platform::to_position(p.x), platform::to_position(p.y)); }

bool is_visible(const SolarSystem& sys, int body) { return sys.planets.visible[static_cast<std::size_t>(body)] == shown; }

// The moving bodies of a view, first to last. For each body the old symbol
// goes before its track segment is drawn, and the screen under the new place
// is saved after it. All old symbols go first, the last drawn first, and all
// new ones come after all segments: bodies a step apart can come close, and
// a symbol that saved a neighbour's symbol or missed a later segment under
// it would bring the one back or cut a gap into the other when it moves on.
void move_bodies(platform::Machine& m, shell::State& s, SolarSystem& sys, shell::Pictures view, int first, int last, int dashed_body, const PerBodyPoint& prev,
                 const PerBodyPoint& cur) {
    const DisplayMode mode = sys.planets.display_mode;
    const bool symbols = mode == display_planets || mode == display_planets_and_tracks;
    const bool tracks = mode == display_tracks || mode == display_planets_and_tracks;
    const auto at = [](const PerBodyPoint& places, int body) { return places[static_cast<std::size_t>(body)]; };
    if (symbols) {
        for (int body = last; body >= first; --body) {
            const Point p = at(prev, body);
            if (is_visible(sys, body) && clear_of_top_margin(s, sys, p.y)) erase_symbol(m, sys, p, body, view);
        }
    }
    if (tracks) {
        platform::set_colours(m, track_colour(s), s.display.window_background);
        platform::set_line_width(m, 1);
        for (int body = first; body <= last; ++body) {
            platform::set_line_style(m, body == dashed_body ? dashed_style : solid_style);
            // Both styles begin with a set bit, so the segment's first pixel
            // is P in the track colour, as the step before ended it.
            if (is_visible(sys, body)) draw_line(m, at(prev, body), at(cur, body));
        }
    }
    if (symbols) {
        for (int body = first; body <= last; ++body) {
            if (!is_visible(sys, body)) continue;
            const Point p = at(prev, body);
            const Point n = at(cur, body);
            // Drawing the symbol saves the screen under its new place, so the
            // screen under the old one is kept only when it is not drawn.
            const bool drawn = clear_of_top_margin(s, sys, n.y) && symbol_fits_window(m, sys, n);
            if (!drawn && clear_of_top_margin(s, sys, p.y) && !sys.planets.polygon) save_under(m, sys, p, body, view);
            if (drawn) draw_symbol(m, sys, n, body, view);
        }
    }
}

void draw_polyline(platform::Machine& m, const Polygon& polygon) {
    for (int k = 1; k < polygon.count; ++k) draw_line(m, polygon.corners[k - 1], polygon.corners[k]);
}

// The polygon through first, second and the shown inner planets, closed at first.
Polygon polygon_through(SolarSystem& sys, const Point& first, const Point& second, const PerBodyPoint& places) {
    Polygon polygon;
    polygon.corners[polygon.count++] = first;
    polygon.corners[polygon.count++] = second;
    for (const int body : polygon_planets) {
        if (is_visible(sys, body)) {
            polygon.corners[polygon.count++] = places[static_cast<std::size_t>(body)];
        }
    }
    polygon.corners[polygon.count++] = first;
    return polygon;
}

// The polygon drawn last is drawn again in the window's background to take
// it away, exactly as it was drawn: a planet switched off since then must
// not leave its two edges behind.
void redraw_polygon(platform::Machine& m, shell::State& s, SolarSystem& sys, Polygon& last, const Polygon& next) {
    if (sys.planets.display_mode != display_planets || !sys.planets.polygon) return;
    if (s.display.screen_type == shell::ScreenType::two_colour) s.display.window_background = 0;
    platform::set_line_style(m, solid_style);
    platform::set_line_width(m, 1);
    platform::set_foreground(m, s.display.window_background);
    draw_polyline(m, last);
    platform::set_foreground(m, track_colour(s));
    draw_polyline(m, next);
    last = next;
}

void start_view(platform::Machine& m, SolarSystem& sys, int window, int centre_body, const Point& centre) {
    platform::select_window(m, window);
    platform::set_colours(m, 0, 15);
    put_at_box(m, sys, sys.symbols.symbol[static_cast<std::size_t>(centre_body)], centre);
}

void finish_view(platform::Machine& m) {
    platform::set_line_style(m, solid_style);
    platform::set_line_width(m, 1);
}

}  // namespace

void init_views(const shell::State& s, SolarSystem& sys) {
    sys.views = Views{};
    sys.views.helio_centre = {shell::scale_x(s, 80), shell::scale_y(s, 87)};
    sys.views.geo_centre = sys.views.helio_centre;
}

void draw_helio_view(platform::Machine& m, shell::State& s, SolarSystem& sys) {
    const Point centre = sys.views.helio_centre;
    start_view(m, sys, helio_window, shell::body_sun, centre);
    plot(m, centre);
    platform::set_foreground(m, track_colour(s));
    for (int body = shell::body_earth; body < shell::body_sun; ++body) {
        const auto i = static_cast<std::size_t>(body);
        sys.views.helio_prev[i] = {sys.planets.prev_pos[i].x + centre.x, sys.planets.prev_pos[i].y + centre.y};
        sys.views.helio_cur[i] = {sys.planets.cur_pos[i].x + centre.x, sys.planets.cur_pos[i].y + centre.y};
    }
    move_bodies(m, s, sys, helio_view, shell::body_earth, shell::body_jupiter, shell::body_earth, sys.views.helio_prev, sys.views.helio_cur);
    finish_view(m);
    const auto earth = static_cast<std::size_t>(shell::body_earth);
    redraw_polygon(m, s, sys, sys.views.helio_polygon, polygon_through(sys, centre, sys.views.helio_cur[earth], sys.views.helio_cur));
}

void draw_geo_view(platform::Machine& m, shell::State& s, SolarSystem& sys) {
    const Point centre = sys.views.geo_centre;
    start_view(m, sys, geo_window, shell::body_earth, centre);
    const Point earth_prev = sys.planets.prev_pos[shell::body_earth];
    const Point earth_cur = sys.planets.cur_pos[shell::body_earth];
    for (int body = shell::body_earth; body <= shell::body_sun; ++body) {
        const auto i = static_cast<std::size_t>(body);
        // Added in this order, so the Earth itself comes out at the centre.
        sys.views.geo_prev[i] = {sys.planets.prev_pos[i].x + centre.x - earth_prev.x, sys.planets.prev_pos[i].y + centre.y - earth_prev.y};
        sys.views.geo_cur[i] = {sys.planets.cur_pos[i].x + centre.x - earth_cur.x, sys.planets.cur_pos[i].y + centre.y - earth_cur.y};
    }
    move_bodies(m, s, sys, geo_view, shell::body_mercury, shell::body_sun, shell::body_sun, sys.views.geo_prev, sys.views.geo_cur);
    finish_view(m);
    const auto sun = static_cast<std::size_t>(shell::body_sun);
    redraw_polygon(m, s, sys, sys.views.geo_polygon, polygon_through(sys, sys.views.geo_cur[sun], centre, sys.views.geo_cur));
}

bool symbol_fits_window(const platform::Machine& m, const SolarSystem& sys, Point at) {
    const platform::Rect area = platform::current_rect(m);
    const Box box = symbol_box(sys, at);
    const auto inside = [](double v, int size) { return 0 < v && v < size; };
    return inside(box.x1, area.w) && inside(box.x2, area.w) && inside(box.y1, area.h) && inside(box.y2, area.h);
}

bool clear_of_top_margin(const shell::State& s, const SolarSystem& sys, double y) { return s.display.screen_type == shell::ScreenType::vga || y > sys.planets.sym_dy + 1; }

void draw_symbol(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view) {
    if (!symbol_fits_window(m, sys, at)) return;
    Background& under = background(sys, body, view);
    save_box(m, sys, under, at, body, true);
    platform::put_block(m, sys.symbols.symbol[static_cast<std::size_t>(body)], under.x, under.y);
}

void erase_symbol(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view) {
    if (!symbol_fits_window(m, sys, at)) return;
    Background& under = background(sys, body, view);
    const platform::Block& cover = !sys.planets.polygon ? under.block : sys.symbols.blank[static_cast<std::size_t>(body)];
    put_at_box(m, sys, cover, at);
    under.under_symbol = false;
}

void save_under(platform::Machine& m, SolarSystem& sys, Point at, int body, shell::Pictures view) {
    if (!symbol_fits_window(m, sys, at)) return;
    save_box(m, sys, background(sys, body, view), at, body, false);
}

void hide_symbol(platform::Machine& m, SolarSystem& sys, int body) {
    const bool is_hidden = sys.planets.visible[static_cast<std::size_t>(body)] == hidden;
    for (const shell::Pictures view : {helio_view, geo_view}) {
        platform::select_window(m, view == helio_view ? helio_window : geo_window);
        if (!is_hidden) continue;
        Background& under = background(sys, body, view);
        // Only where the symbol stands, and only with what lay under it
        // there: the block put anywhere else would stamp a piece of the
        // picture where it does not belong, and kept until the body is
        // switched on again it would be stale.
        if (under.under_symbol) {
            const platform::Block& cover =
                !sys.planets.polygon ? under.block : sys.symbols.blank[static_cast<std::size_t>(body)];
            platform::put_block(m, cover, under.x, under.y);
        }
        under = Background{};
    }
}

void forget_backgrounds(SolarSystem& sys) {
    forget_view_backgrounds(sys, helio_view);
    forget_view_backgrounds(sys, geo_view);
}

void forget_view_backgrounds(SolarSystem& sys, shell::Pictures view) {
    if (view == geo_view) {
        sys.views.bg_geo.fill(Background{});
        sys.views.geo_polygon = Polygon{};
    } else {
        sys.views.bg_helio.fill(Background{});
        sys.views.helio_polygon = Polygon{};
    }
}

}  // namespace solar
