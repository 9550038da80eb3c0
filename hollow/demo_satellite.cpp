// "Satellit": a satellite placed in either world. With gravity it circles
// the earth once through the placed point, and its image circles the centre
// on a smaller circle; without gravity it flies off along the tangent, a
// straight line in the Normalwelt whose image in the Hohlwelt is an arc.
#include <cmath>
#include <vector>

#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace hollow {

namespace {

// One revolution (just short of a whole turn) in 1000 counter steps.
constexpr double orbit_angle_per_count = 0.00628;
constexpr int orbit_last_count = 1000;

// Counter values from which the satellite moves on in larger strides.
struct StrideChange {
    int at_count;
    int stride;
};
constexpr int first_stride = 5;
constexpr StrideChange stride_changes[] = {{100, 10}, {500, 20}};

// The satellite at orbit position s, given in the coordinates of
// current_system, drawn in each shown picture.
void plot_orbit_position(platform::Machine& m, shell::State& s, World& w, double sx, double sy) {
    switch (w.geometry.view_mode) {
        case view_both: {
            platform::select_window(m, hollow_window);
            const auto [nx, ny] = normal_point(w.geometry, {sx, sy}, w.geometry.current_system);
            plot_outside_normal(m, s, w, nx, ny);
            plot_outside_hollow(m, w, nx, ny);
            break;
        }
        case view_hollow_only: {
            platform::select_window(m, hollow_window);
            const auto [nx, ny] = invert_point(w.geometry, {sx, sy});
            plot_outside_hollow(m, w, nx, ny);
            break;
        }
        case view_normal_only:
            platform::select_window(m, normal_window);
            plot_outside_normal(m, s, w, sx, sy);
            break;
        default: break;
    }
}

void fly_orbit(platform::Machine& m, shell::State& s, World& w, double radius, double start_angle) {
    w.tracers.marker_mode = Marker::ring;
    const double cx = w.geometry.earth_centre_x;
    const double cy = w.geometry.earth_centre_y;
    for (int k : satellite_orbit_counts()) {
        const double angle = start_angle - orbit_angle_per_count * k;
        // The orbit never meets the earth. A satellite placed on the outline
        // can still come out a rounding error inside it at some position;
        // that position alone is then taken as an ended path, and the
        // images of all those after it are drawn as usual.
        begin_path(w);
        plot_orbit_position(m, s, w, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
}

// The straight flight starts at the Normalwelt point of the satellite, also
// when it was placed in the Hohlwelt, so both pictures show its path.
void fly_off(platform::Machine& m, shell::State& s, World& w, Point satellite) {
    w.tracers.marker_mode = Marker::point;
    const Point start = normal_point(w.geometry, satellite, w.geometry.current_system);
    const auto [x0, y0] = start;
    const double cx = w.geometry.earth_centre_x;
    const double cy = w.geometry.earth_centre_y;
    if (y0 == cy) {
        // Level with the centre the tangent is vertical. The satellite
        // sets off the way the orbit with gravity turns: up on the right
        // of the centre, down on the left.
        w.tracers.line_vertical = true;
        w.tracers.x_direction = x0 > cx ? -s.display.aspect_factor : s.display.aspect_factor;
    } else {
        // The slope of the circle's tangent at the satellite, with y = y0 - slope * t.
        w.tracers.line_slope = (cx - x0) / (cy - y0);
    }
    w.tracers.trace_step = 0.5;
    trace_line(m, s, w, start);
}

}  // namespace

std::vector<int> satellite_orbit_counts() {
    std::vector<int> counts;
    int stride = first_stride;
    for (int k = 0; k <= orbit_last_count; k += stride) {
        for (const StrideChange& change : stride_changes) {
            if (k == change.at_count) stride = change.stride;
        }
        counts.push_back(k);
    }
    return counts;
}

void demo_satellite(platform::Machine& m, shell::State& s, World& w) {
    w.tracers.trace_colour = 15;
    prepare_system_window(m, s, w);
    show_prompt(m, with_system_number(w.geometry, texts(m).place_satellite));
    const Point satellite = pick_point_outside_rock(m, w, texts(m).in_rock);
    const double radius = std::hypot(satellite.x - w.geometry.earth_centre_x, satellite.y - w.geometry.earth_centre_y);
    const double start_angle = radial_direction(w.geometry, satellite);
    w.tracers.x_direction = -s.display.aspect_factor;

    show_prompt(m, texts(m).start_satellite);
    w.tracers.yes_no_answer = yes_no_of_button(platform::alert_box(m, 1, texts(m).with_gravity, 1, shell::texts(m).buttons.yes_no_mixed));
    if (w.tracers.yes_no_answer == YesNo::yes) {
        fly_orbit(m, s, w, radius, start_angle);
    } else {
        fly_off(m, s, w, satellite);
    }
    show_prompt(m, texts(m).calculation_done);
}

}  // namespace hollow
