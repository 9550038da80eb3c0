// Paths of the Normalwelt followed point by point. Every point is plotted in
// the Normalwelt picture and, inverted, in the Hohlwelt picture, so a straight
// path shows beside its curved image. The keyboard is read once a point: a
// key makes the path faster, and the read is the request through which the
// front end keeps the window alive during a long trace.
#include "hollow/tracers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "hollow/geometry.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/windows.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace hollow {

namespace {

constexpr double line_step_limit = 3000;
constexpr double ray_step_limit = 1000;

bool path_ended(const World& w) { return w.tracers.path_ended; }
PathEnd how_it_ended(const World& w) { return w.tracers.path_ended ? PathEnd::end_plotted : PathEnd::ran_out; }

// Whether a point lies on a path outside (or inside) the earth. A point
// without a place (NaN) lies on neither and ends the path.
bool on_outside_path(const World& w, double x, double y) {
    return distance_squared_from_centre(w.geometry, x, y) >= radius_squared(w.geometry);
}
bool on_inside_path(const World& w, double x, double y) {
    return distance_squared_from_centre(w.geometry, x, y) <= radius_squared(w.geometry);
}

void plot_at(platform::Machine& m, double x, double y) {
    platform::plot(m, platform::to_position(x), platform::to_position(y));
}

void circle_at(platform::Machine& m, double x, double y, int radius) {
    if (std::isnan(x) || std::isnan(y)) return;
    platform::draw_circle(m, platform::to_position(x), platform::to_position(y), radius);
}

// The satellite's screen beneath its ring, saved in two strips.
shell::Strips save_under_ring(const platform::Machine& m, double x, double y) {
    return shell::save_strips(m, platform::to_position(x - 5), platform::to_position(y - 5), platform::to_position(x + 5),
                              platform::to_position(y + 5), 2);
}

void restore_under_ring(platform::Machine& m, const shell::Strips& under, double x, double y) {
    shell::restore_strips(m, under, platform::to_position(x - 5), platform::to_position(y - 5), platform::to_position(y + 5));
}

void rod_from_centre(platform::Machine& m, World& w, double x, double y) {
    draw_segment(m, w.geometry.earth_centre_x, w.geometry.earth_centre_y, x, y);
}

// Line style 0 draws every circle and rod wholly in the background colour,
// so the colour pairs below are what the marks come out in.
void plot_normal(platform::Machine& m, shell::State& s, World& w, double x, double y, bool on_path) {
    platform::set_line_style(m, 0);
    platform::set_colours(m, w.tracers.trace_colour, w.tracers.trace_colour);
    platform::select_window(m, normal_window);
    const bool satellite = w.tracers.style.satellite_rod;
    if (on_path) {
        plot_at(m, x, y);
        const shell::Strips under = satellite ? save_under_ring(m, x, y) : shell::Strips{};
        if (w.tracers.marker_mode == Marker::ring) circle_at(m, x, y, 5);
        if (satellite) {
            // The rod reaches 60 % of the way out; it flashes white for a
            // tick and stays behind in colour 3.
            const double rx = w.geometry.earth_centre_x + 0.6 * (x - w.geometry.earth_centre_x);
            const double ry = w.geometry.earth_centre_y + 0.6 * (y - w.geometry.earth_centre_y);
            rod_from_centre(m, w, rx, ry);
            platform::wait_ticks(m, 1);
            restore_under_ring(m, under, x, y);
            platform::set_colours(m, 3, 3);
            rod_from_centre(m, w, rx, ry);
        }
        return;
    }
    platform::set_colours(m, 0, w.tracers.style.end_mark_background.value_or(s.display.window_background));
    if (!satellite) {
        circle_at(m, x, y, 3);
        if (w.geometry.view_mode == view_both) {
            const auto [ix, iy] = invert_point(w.geometry, {x, y});
            platform::select_window(m, hollow_window);
            circle_at(m, ix, iy, 3);
            platform::select_window(m, normal_window);
        }
    }
    w.tracers.path_ended = true;
}

// In view 3 the image of the point at which the Normalwelt path has just
// ended is left out: the normal plotter has marked it already.
void plot_hollow(platform::Machine& m, World& w, double x, double y, bool on_path) {
    const shell::Pictures view = w.geometry.view_mode;
    if (!(view == view_hollow_only || (view == view_both && !path_ended(w)))) return;
    platform::set_colours(m, w.tracers.trace_colour, w.tracers.trace_colour);
    const auto [ix, iy] = invert_point(w.geometry, {x, y});
    platform::select_window(m, hollow_window);
    const bool satellite = w.tracers.style.satellite_rod;
    if (on_path) {
        plot_at(m, ix, iy);
        const shell::Strips under = satellite ? save_under_ring(m, ix, iy) : shell::Strips{};
        if (w.tracers.marker_mode == Marker::ring) circle_at(m, ix, iy, 5);
        if (satellite) {
            rod_from_centre(m, w, ix, iy);
            platform::wait_ticks(m, 1);
            restore_under_ring(m, under, ix, iy);
            platform::set_colours(m, 9, 9);
            rod_from_centre(m, w, ix, iy);
            platform::set_foreground(m, 15);
            plot_at(m, ix, iy);
        }
        return;
    }
    platform::set_colours(m, 15, 15);
    plot_at(m, ix, iy);
    if (w.tracers.style.ring_at_image_end && w.tracers.trace_step < 20) circle_at(m, ix, iy, 5);
    w.tracers.path_ended = true;
}

// Which side of the surface a path runs on: outside the earth (a line, a
// ray) or inside it (a tunnel).
using Side = PathSide;

template <Side side>
bool on_path(const World& w, double x, double y) {
    return side == Side::outside ? on_outside_path(w, x, y) : on_inside_path(w, x, y);
}

// A point of a line: the Normalwelt's plotter first, then the Hohlwelt's,
// for the pictures on view.
template <Side side>
void plot_line_point(platform::Machine& m, shell::State& s, World& w, double x, double y) {
    platform::select_window(m, normal_window);
    w.tracers.trace_colour = 15;
    const shell::Pictures view = w.geometry.view_mode;
    const bool on = on_path<side>(w, x, y);
    if (shows_normal(view)) plot_normal(m, s, w, x, y, on);
    if (shows_hollow(view)) plot_hollow(m, w, x, y, on);
    platform::set_colours(m, 0, 15);
}

// The points of one line. What they are plotted with is read once a path:
// the view, the earth circle, the style, the two windows and the colour.
// Nothing a point plots changes it, nor does the key read between points. A
// point on the path in the plain style puts the pixels plot_line_point would
// and leaves the same drawing settings behind, but sets them only at the
// first such point in a row; every other point (the end, the satellite's, a
// ringed one, any in a window that is not open) goes through plot_line_point
// itself.
template <Side side>
class LinePoints {
public:
    LinePoints(platform::Machine& m, shell::State& s, World& w)
        : m_(m),
          s_(s),
          w_(w),
          cx_(w.geometry.earth_centre_x),
          cy_(w.geometry.earth_centre_y),
          r2_(radius_squared(w.geometry)),
          normal_(shows_normal(w.geometry.view_mode)),
          hollow_(shows_hollow(w.geometry.view_mode)),
          normal_pen_(m, normal_ ? normal_window : no_window, colour),
          hollow_pen_(m, hollow_window, colour),
          plain_(!w.tracers.style.satellite_rod && w.tracers.marker_mode != Marker::ring &&
                 (!normal_ || platform::window_is_open(m, normal_window)) &&
                 (!hollow_ || platform::window_is_open(m, hollow_window))) {}

    // Plots the point; true when it has ended the path.
    bool plot(double x, double y) {
        // As distance_squared_from_centre and invert_point measure it.
        const double dx = x - cx_;
        const double dy = y - cy_;
        const double d2 = dx * dx + dy * dy;
        const bool on = side == Side::outside ? d2 >= r2_ : d2 <= r2_;
        if (on && settled_) {
            put_plain_point(x, y, dx, dy, d2);
            return false;
        }
        return plot_first_or_other(x, y, dx, dy, d2, on);
    }

private:
    static constexpr int colour = 15;
    static constexpr int no_window = -1;  // a pen for it puts nothing

    // A plain point after a plain point: only its pixels.
    void put_plain_point(double x, double y, double dx, double dy, double d2) const {
        normal_pen_.plot_at(x, y);  // puts nothing when the view is not shown
        if (hollow_) {
            const auto [ix, iy] = invert_offset(cx_, cy_, r2_, dx, dy, d2);
            hollow_pen_.plot_at(ix, iy);
        }
    }

    bool plot_first_or_other(double x, double y, double dx, double dy, double d2, bool on) {
        if (on && plain_) {
            leave_settings();
            put_plain_point(x, y, dx, dy, d2);
            return false;
        }
        plot_line_point<side>(m_, s_, w_, x, y);
        settled_ = false;
        return path_ended(w_);
    }

    // What plot_line_point leaves behind after a plain point; only a plain
    // point settles them.
    void leave_settings() {
        w_.tracers.trace_colour = colour;
        platform::select_window(m_, normal_window);
        if (normal_) platform::set_line_style(m_, 0);
        if (hollow_) platform::select_window(m_, hollow_window);
        platform::set_colours(m_, 0, 15);
        settled_ = true;
    }

    platform::Machine& m_;
    shell::State& s_;
    World& w_;
    const double cx_;
    const double cy_;
    const double r2_;
    const bool normal_;
    const bool hollow_;
    const platform::WindowPen normal_pen_;
    const platform::WindowPen hollow_pen_;
    const bool plain_;
    bool settled_ = false;
};

// trace_line and trace_tunnel: the parameter t runs in passes; a key ends a
// pass (its point unplotted) and the next one starts at the integer part of
// t with the tripled step.
template <Side side>
PathEnd follow_line(platform::Machine& m, shell::State& s, World& w, Point from) {
    begin_path(w);
    const double x0 = from.x;
    const double y0 = from.y;
    platform::wait_ticks(m, 2);
    const bool along_y = w.tracers.line_vertical;
    w.tracers.line_vertical = false;
    const double x_direction = w.tracers.x_direction;
    const double slope = w.tracers.line_slope;
    const double length = w.tracers.trace_length * x_direction;
    double step = w.tracers.trace_step;
    double delta = step * x_direction;
    LinePoints<side> points(m, s, w);
    const auto point_at = [&](double t) {
        return along_y ? points.plot(x0, y0 + t) : points.plot(x0 + t, y0 - slope * t);
    };
    // A step that does not lead towards the length (none at all, or the
    // wrong way) would never end the path: its start point is all there is.
    if (!(delta / length > 0)) {
        point_at(0);
        return how_it_ended(w);
    }
    // A key changes the step's size, never its sign; multiplied by the sign
    // (exactly), both directions are one comparison.
    const double sign = delta > 0 ? 1.0 : -1.0;
    const double signed_length = sign * length;
    const auto passed = [&](double t) { return sign * t > signed_length; };
    double start = 0;
    for (;;) {
        double t = start;
        for (long long k = 0; !passed(t); t = start + static_cast<double>(++k) * delta) {
            if (platform::take_key(m) != platform::key_none) {
                const double step_before = step;
                step = std::min(3 * step, line_step_limit);
                w.tracers.trace_step = step;
                delta = step * x_direction;
                if (step != step_before) break;
            }
            if (point_at(t)) break;
        }
        start = std::trunc(t);
        if (path_ended(w) || !(std::fabs(t) < std::fabs(length))) return how_it_ended(w);
    }
}

}  // namespace

void init_tracers(World& w) { w.tracers = Tracers{}; }

void begin_path(World& w) { w.tracers.path_ended = false; }

void aim_line(const shell::State& s, World& w, Point from, Point through) {
    const auto [x0, y0] = from;
    const auto [x1, y1] = through;
    const double aspect = s.display.aspect_factor;
    w.tracers.line_vertical = x1 == x0 && y1 != y0;
    if (w.tracers.line_vertical) {
        w.tracers.x_direction = y1 > y0 ? aspect : -aspect;
        return;
    }
    if (x1 != x0) w.tracers.line_slope = -(y1 - y0) / (x1 - x0);
    w.tracers.x_direction = x1 >= x0 ? aspect : -aspect;
}

PathEnd trace_line(platform::Machine& m, shell::State& s, World& w, Point from) { return follow_line<Side::outside>(m, s, w, from); }

PathEnd trace_tunnel(platform::Machine& m, shell::State& s, World& w, Point from) { return follow_line<Side::inside>(m, s, w, from); }

// The step grows by itself, 5 % a point beyond N/50 and 15.5 % beyond N/20,
// so the ray is dense near its start and reaches 0.6 N in under two hundred
// points. Every change of the step ends a pass; the next one starts a whole
// step further on.
PathEnd trace_ray(platform::Machine& m, shell::State& s, World& w, Point from, double phi) {
    const double x0 = from.x;
    const double y0 = from.y;
    const double theta = w.tracers.ray_base_angle - phi;
    const double dx = std::cos(theta) * -w.tracers.x_direction;
    const double dy = std::sin(theta);
    const int length = w.tracers.trace_length;
    w.tracers.trace_step = 1.0;
    int start = 0;
    for (;;) {
        begin_path(w);
        platform::set_colours(m, 0, 15);
        bool boosted = false;
        bool left_early = false;
        const int stride = std::max(static_cast<int>(w.tracers.trace_step), 1);
        int last = start;
        for (int i = start; i <= length; i += stride) {
            last = i;
            const double step_before = w.tracers.trace_step;
            const double x = x0 + i * dx;
            const double y = y0 + i * dy;
            const shell::Pictures view = w.geometry.view_mode;
            if (shows_normal(view)) {
                platform::select_window(m, normal_window);
                plot_outside_normal(m, s, w, x, y);
            }
            if (shows_hollow(view)) {
                platform::select_window(m, hollow_window);
                plot_outside_hollow(m, w, x, y);
            }
            if (i > 0.6 * length) w.tracers.path_ended = true;
            if (i > length / 50 && !boosted) w.tracers.trace_step = std::min(1.05 * w.tracers.trace_step, ray_step_limit);
            if (i > length / 20 && !boosted) {
                w.tracers.trace_step = std::min(1.1 * w.tracers.trace_step, ray_step_limit);
                boosted = true;
            }
            // The key is taken in any case; it counts once a pass.
            if (platform::take_key(m) != platform::key_none && !boosted) {
                w.tracers.trace_step = std::min(10 * w.tracers.trace_step, ray_step_limit);
                boosted = true;
            }
            if (w.tracers.trace_step != step_before || path_ended(w)) {
                left_early = true;
                break;
            }
        }
        start = last + static_cast<int>(w.tracers.trace_step);
        if (path_ended(w) || !left_early) break;
    }
    return how_it_ended(w);
}

void plot_outside_normal(platform::Machine& m, shell::State& s, World& w, double x, double y) { plot_normal(m, s, w, x, y, on_outside_path(w, x, y)); }
void plot_outside_hollow(platform::Machine& m, World& w, double x, double y) { plot_hollow(m, w, x, y, on_outside_path(w, x, y)); }

namespace {

template <Side side>
std::size_t plot_points(platform::Machine& m, shell::State& s, World& w, std::span<const Point> points,
                        LinePlotting plotting) {
    LinePoints<side> quick(m, s, w);
    std::size_t plotted = 0;
    for (const auto& [x, y] : points) {
        ++plotted;
        if (plotting == LinePlotting::quick) {
            if (quick.plot(x, y)) break;
        } else {
            plot_line_point<side>(m, s, w, x, y);
            if (path_ended(w)) break;
        }
    }
    return plotted;
}

}  // namespace

std::size_t plot_line_points(platform::Machine& m, shell::State& s, World& w, PathSide side,
                             std::span<const Point> points, LinePlotting plotting) {
    return side == PathSide::outside ? plot_points<Side::outside>(m, s, w, points, plotting)
                                     : plot_points<Side::inside>(m, s, w, points, plotting);
}

}  // namespace hollow
