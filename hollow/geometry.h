// The earth circle shared by both pictures of kehrwelt and the inversion in
// it, which carries a point of one picture to its place in the other.
#pragma once

#include <limits>

#include "shell/pictures.h"

namespace shell {
struct State;
}

namespace hollow {

// What view_mode holds: the pictures the SYSTEM entry chosen last shows, or
// none yet. The Hohlwelt is the left picture, the Normalwelt the right one.
constexpr shell::Pictures view_none = shell::Pictures::none;
constexpr shell::Pictures view_hollow_only = shell::Pictures::left;
constexpr shell::Pictures view_normal_only = shell::Pictures::right;
constexpr shell::Pictures view_both = shell::Pictures::both;

// Whether a view shows the Hohlwelt picture, or the Normalwelt picture.
constexpr bool shows_hollow(shell::Pictures view) { return shell::shows_left(view); }
constexpr bool shows_normal(shell::Pictures view) { return shell::shows_right(view); }

// What current_system holds: the picture input is placed in.
constexpr int system_hollow = 1;
constexpr int system_normal = 2;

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
    int current_system = 0;  // system_hollow, system_normal, or 0 not yet set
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
inline void invert_about(double cx, double cy, double r, double x, double y, double& xi, double& yi) {
    const double dx = x - cx;
    const double dy = y - cy;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0) {
        xi = std::numeric_limits<double>::quiet_NaN();
        yi = xi;
        return;
    }
    const double k = (r * r) / d2;
    xi = dx * k + cx;
    yi = dy * k + cy;
}
inline void invert_point(const Geometry& g, double x, double y, double& xi, double& yi) {
    invert_about(g.earth_centre_x, g.earth_centre_y, g.earth_radius, x, y, xi, yi);
}
// Whether (x, y) lies strictly in the rock of system 1 or 2; never on the
// circle, never for another system number.
bool in_earth(World& w, double x, double y, int system);
// The ray's angle from the centre (0 right, pi/2 down, in [-pi/2, 3pi/2)) and
// where it meets the circle. The centre has no ray: all three come out NaN.
void project_to_surface(World& w, double x, double y, double& angle, double& sx, double& sy);

}  // namespace hollow
