// The world geometry of kehrwelt: one earth circle, the same in both system
// windows, and the inversion in it. Everything here is pure arithmetic in
// window pixels; nothing draws.
#include "hollow/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "hollow/world.h"
#include "platform/position.h"
#include "shell/display.h"
#include "shell/state.h"

namespace hollow {

namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

}  // namespace

void init_world_geometry(const shell::State& s, World& w) {
    using shell::scale_x;
    using shell::scale_y;
    w.geometry.earth_centre_x = scale_x(s, 80) - scale_x(s, 4);
    w.geometry.earth_centre_y = scale_y(s, 87);
    w.geometry.earth_radius = scale_y(s, 60);
    w.geometry.earth_outline_rx = platform::to_position(scale_x(s, 60) * s.display.aspect_factor);
    w.geometry.earth_outline_ry = scale_y(s, 60);
    w.geometry.system_divider_x = shell::wide_screen(s) ? shell::system_divider_x(s) : narrow_screen_divider_x;
}

bool in_earth(const Geometry& g, Point p, shell::Pictures system) {
    const double d2 = distance_squared_from_centre(g, p.x, p.y);
    const double r2 = radius_squared(g);
    if (system == system_normal) return r2 > d2;
    if (system == system_hollow) return r2 < d2;
    return false;
}

double radial_direction(const Geometry& g, Point p) {
    const auto [x, y] = p;
    const double cx = g.earth_centre_x;
    const double cy = g.earth_centre_y;
    if (x == cx) {
        // Straight above or below the centre the slope is infinite.
        if (y > cy) return std::numbers::pi / 2;
        if (y < cy) return -std::numbers::pi / 2;
        return 0;
    }
    const double angle = std::atan((y - cy) / (x - cx));
    return x < cx ? angle + std::numbers::pi : angle;
}

Radial project_to_surface(const Geometry& g, Point p) {
    const bool centre = p.x == g.earth_centre_x && p.y == g.earth_centre_y;
    const double angle = centre ? no_value : radial_direction(g, p);
    return {angle, {g.earth_centre_x + g.earth_radius * std::cos(angle), g.earth_centre_y + g.earth_radius * std::sin(angle)}};
}

}  // namespace hollow
