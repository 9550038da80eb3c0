// The earth circle shared by both pictures of kehrwelt and the inversion in
// it, which carries a point of one picture to its place in the other.
#pragma once

#include <limits>

#include "shell/pictures.h"
#include "shell/point.h"

namespace shell {
struct State;
}

namespace hollow {

using shell::Point;

// What view_mode holds: the pictures the SYSTEM entry chosen last shows, or
// none yet. The Hohlwelt is the left picture, the Normalwelt the right one.
constexpr shell::Pictures view_none = shell::Pictures::none;
constexpr shell::Pictures view_hollow_only = shell::Pictures::left;
constexpr shell::Pictures view_normal_only = shell::Pictures::right;
constexpr shell::Pictures view_both = shell::Pictures::both;

// Whether a view shows the Hohlwelt picture, or the Normalwelt picture.
constexpr bool shows_hollow(shell::Pictures view) { return shell::shows_left(view); }
constexpr bool shows_normal(shell::Pictures view) { return shell::shows_right(view); }

// What current_system holds: the picture input is placed in, system 1 the
// Hohlwelt (left), system 2 the Normalwelt (right), or none yet.
constexpr shell::Pictures system_hollow = shell::Pictures::left;
constexpr shell::Pictures system_normal = shell::Pictures::right;
// The system's number as the prompts name it; 0 for none yet.
constexpr int system_number(shell::Pictures system) {
    return system == system_hollow ? 1 : (system == system_normal ? 2 : 0);
}

struct Geometry {
    double earth_centre_x = 0;
    double earth_centre_y = 0;
    double earth_radius = 0;
    // The drawn surface: stretched by aspect_factor so it looks round on the
    // monitor, while the inversion and the rock test keep earth_radius.
    double earth_outline_rx = 0;
    double earth_outline_ry = 0;
    // Page-window x: a click at or left of it is meant for system 1.
    double system_divider_x = 0;
    shell::Pictures view_mode = view_none;
    shell::Pictures current_system = shell::Pictures::none;
    double radial_angle = 0;
};

// kehrwelt's world: this geometry and the tracers' state (hollow/world.h),
// owned by kehrwelt's run and handed to every procedure that uses them.
struct World;

// On the 320-pixel screens the wide screens' divider would lie right of the
// Normalwelt window (screen x 161 to 314), so a click is told apart by a
// divider in the gap between the two windows instead: page x 156 is screen
// x 160, between the Hohlwelt window's last column 158 and the Normalwelt
// window's first column 161.
constexpr double narrow_screen_divider_x = 156;

// Centre, radius, outline and divider from the screen set up at start-up.
void init_world_geometry(const shell::State& s, World& w);
// The image of (x, y) in the other system, on the same ray from the centre,
// by the earth circle of g or the circle of centre (cx, cy) and radius r.
// The centre itself has no image: both coordinates come out NaN, which the
// drawing conversion puts nowhere and every in/out comparison rejects.
// Inline: a traced path inverts every one of its points.
// The same from the point's offset (dx, dy) from the centre and its square
// d2 = dx * dx + dy * dy, for a caller that has measured them already, and
// the squared radius r2 = r * r.
inline Point invert_offset(double cx, double cy, double r2, double dx, double dy, double d2) {
    if (d2 == 0) {
        const double nowhere = std::numeric_limits<double>::quiet_NaN();
        return {nowhere, nowhere};
    }
    const double k = r2 / d2;
    return {dx * k + cx, dy * k + cy};
}
inline Point invert_about(double cx, double cy, double r, Point p) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return invert_offset(cx, cy, r * r, dx, dy, dx * dx + dy * dy);
}
inline Point invert_point(const Geometry& g, Point p) {
    return invert_about(g.earth_centre_x, g.earth_centre_y, g.earth_radius, p);
}
// The squared distance of (x, y) from the earth's centre, and the squared
// radius every test of in or out measures it against. Inline: a traced path
// measures every one of its points.
inline double distance_squared_from_centre(const Geometry& g, double x, double y) {
    const double dx = x - g.earth_centre_x;
    const double dy = y - g.earth_centre_y;
    return dx * dx + dy * dy;
}
inline double radius_squared(const Geometry& g) { return g.earth_radius * g.earth_radius; }
// Whether p lies strictly in the rock of system 1 or 2; never on the
// circle, never for another system number.
bool in_earth(const Geometry& g, Point p, shell::Pictures system);
// The direction of the ray from the centre through p in window axes:
// 0 right, pi/2 straight below, in [-pi/2, 3pi/2). The centre itself has no
// direction; it gets 0, so a ray from there still runs to a defined end.
double radial_direction(const Geometry& g, Point p);
// The ray from the centre through a point: its direction and where it meets
// the circle. The centre has no ray: all three come out NaN.
struct Radial {
    double angle = 0;
    Point surface;
};
Radial project_to_surface(const Geometry& g, Point p);

}  // namespace hollow
