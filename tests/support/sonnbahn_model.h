// What sonnbahn should show, worked out from the model's formulas apart
// from the program: where each body stands at day t in each view, whether
// its symbol is drawn there, and checks of a snapshot against that.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/snapshot.h"
#include "shell/symbols.h"
#include "support/sonnbahn_screens.h"

namespace test_support {

constexpr int earth = 1, mercury = 2, venus = 3, mars = 4, jupiter = 5, sun = 6;
constexpr int helio = 0, geo = 1;

// --- where the model puts the bodies ---

struct Place {
    double x;
    double y;
};

// Period in days and orbit radius in reference units, bodies 1 to 5. The
// program's own table is held to worked values (the orbits' pixel sizes and
// each planet's angle a day) in planets_tests, so a wrong constant there
// cannot pass by agreeing with this one.
struct Orbit {
    double period;
    int radius;
};
constexpr Orbit orbit_table[5] = {{365, 60}, {89, 23}, {223, 42}, {667, 80}, {700, 110}};

inline int width_of(const SonnbahnScreen& s) { return s.screen_type == shell::ScreenType::two_colour ? 720 : s.screen_type == shell::ScreenType::cga_320 ? 320 : 640; }
inline int height_of(const SonnbahnScreen& s) {
    return s.screen_type == shell::ScreenType::vga ? 480 : s.screen_type == shell::ScreenType::ega ? 350 : s.screen_type == shell::ScreenType::cga_320 ? 200 : 348;
}

// The reference layout scaled as whole pixels, and the symbol half-size.
struct Geometry {
    double semi_x[6];
    double semi_y[6];
    double centre_x;
    double centre_y;
    double dx;
    double dy;
};

inline Geometry geometry_of(const SonnbahnScreen& s) {
    const int w = width_of(s);
    const int h = height_of(s);
    Geometry g{};
    for (int body = earth; body <= jupiter; ++body) {
        g.semi_x[body] = orbit_table[body - 1].radius * w / 320;
        g.semi_y[body] = (orbit_table[body - 1].radius * h / 200) * s.aspect_factor;
    }
    g.centre_x = 80 * w / 320;
    g.centre_y = 87 * h / 200;
    const int units = s.screen_type == shell::ScreenType::vga ? 6 : 7;
    g.dx = units * w / 320;
    g.dy = (units * h / 200) * s.aspect_factor;
    return g;
}

// Relative to the Sun, at model time t.
inline Place orbit_place(const Geometry& g, int body, double t) {
    if (body == sun) return {0, 0};
    const double a = 6.28312 / orbit_table[body - 1].period * t;
    return {g.semi_x[body] * std::cos(a), g.semi_y[body] * std::sin(a)};
}

// In the view's window: around the Sun on the left, around the Earth on the right.
inline Place view_place(const Geometry& g, int view, int body, double t) {
    const Place p = orbit_place(g, body, t);
    if (view == helio) return {g.centre_x + p.x, g.centre_y + p.y};
    const Place e = orbit_place(g, earth, t);
    return {p.x + g.centre_x - e.x, p.y + g.centre_y - e.y};
}

inline const platform::Rect& window_of(const SonnbahnScreen& s, int view) { return view == helio ? s.helio : s.geo; }

// Whether a symbol is drawn at (x, y) of the window: its box strictly inside,
// and below VGA clear of the top margin.
inline bool symbol_shown_at(const SonnbahnScreen& s, const Geometry& g, int view, const Place& p) {
    const platform::Rect& r = window_of(s, view);
    const auto inside = [](double v, int size) { return 0 < v && v < size; };
    const bool fits = inside(p.x - g.dx, r.w) && inside(p.x + g.dx, r.w) && inside(p.y - g.dy, r.h) && inside(p.y + g.dy, r.h);
    return fits && (s.screen_type == shell::ScreenType::vga || p.y > g.dy + 1);
}

struct Scene {
    SonnbahnScreen screen;
    Geometry g;
    shell::Symbols symbols;
};

inline Scene scene_on(const SonnbahnScreen& s) { return {s, geometry_of(s), test_support::symbols_on(s)}; }

// A pixel of the whole screen.
struct ScreenPixel {
    int x;
    int y;
};

// The screen's top-left pixel of the symbol box at p of the view's window.
inline ScreenPixel box_corner(const Scene& sc, int view, const Place& p) {
    const platform::Rect& r = window_of(sc.screen, view);
    return {r.x + static_cast<int>(p.x - sc.g.dx), r.y + static_cast<int>(p.y - sc.g.dy)};
}

// Pixels of the body's symbol that differ from the screen when the symbol
// is expected at p; the centre pixel of the fixed Sun is left out.
inline int symbol_mismatches(const Scene& sc, const frontends::IndexedImage& img, int view, int body, const Place& p) {
    const platform::Block& b = sc.symbols.symbol[body];
    const auto [x0, y0] = box_corner(sc, view, p);
    int wrong = 0;
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            if (x0 + x < 0 || y0 + y < 0 || x0 + x >= img.width || y0 + y >= img.height) continue;
            if (img.at(x0 + x, y0 + y) != b.pixels[static_cast<std::size_t>(y) * b.w + x]) ++wrong;
        }
    }
    return wrong;
}

inline bool in_box(const Scene& sc, int view, const Place& p, int sx, int sy) {
    const auto [x0, y0] = box_corner(sc, view, p);
    const platform::Block& b = sc.symbols.symbol[earth];
    return sx >= x0 && sy >= y0 && sx < x0 + b.w && sy < y0 + b.h;
}

// The step point of a body's track at day t, unless a symbol of day now
// covers it: -1 then.
inline int track_at(const Scene& sc, const frontends::IndexedImage& img, int view, int body, double t, double now) {
    const Place p = view_place(sc.g, view, body, t);
    const platform::Rect& r = window_of(sc.screen, view);
    const int sx = r.x + static_cast<int>(p.x);
    const int sy = r.y + static_cast<int>(p.y);
    if (sx < r.x || sy < r.y || sx >= r.x + r.w || sy >= r.y + r.h) return -1;
    for (int other = earth; other <= sun; ++other) {
        if (in_box(sc, view, view_place(sc.g, view, other, now), sx, sy)) return -1;
    }
    return img.at(sx, sy);
}

inline int count_in_window(const SonnbahnScreen& s, const frontends::IndexedImage& img, int view, int colour) {
    const platform::Rect& r = window_of(s, view);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) n += img.at(x, y) == colour;
    }
    return n;
}

// Every shown body whose symbol fits stands at the model's place at time t,
// in both views; the Sun and the Earth also at their fixed centres.
inline int check_all_symbols(const Scene& sc, const frontends::IndexedImage& img, double t, std::vector<int> hidden = {}) {
    int checked = 0;
    for (int view : {helio, geo}) {
        for (int body = earth; body <= sun; ++body) {
            if (std::find(hidden.begin(), hidden.end(), body) != hidden.end()) continue;
            const Place p = view_place(sc.g, view, body, t);
            if (!symbol_shown_at(sc.screen, sc.g, view, p)) continue;
            const int allowed = view == helio && body == sun ? 1 : 0;  // the Sun's centre pixel
            EXPECT_LE(symbol_mismatches(sc, img, view, body, p), allowed)
                << (view == helio ? "left" : "right") << " view, body " << body << ", t " << t;
            ++checked;
        }
    }
    return checked;
}

}  // namespace test_support
