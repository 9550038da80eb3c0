// "Tag und Nacht" and "Jahreszeiten": a light source placed in the
// Normalwelt sends rays in every direction. Those that meet the earth stop
// there, so its lit half shows; beside them their images run to the lit part
// of the hollow sphere. The seasons draw the inclined line, the equator and
// the axis first; day and night draw the arc of the earth's turning last.
#include <numbers>
#include <vector>

#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/draw.h"
#include "platform/position.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace hollow {

namespace {

constexpr double pi = std::numbers::pi;

using platform::to_position;
using shell::scale_x;
using shell::scale_y;

// A line between two points given relative to the earth centre.
void line_from_centre(platform::Machine& m, World& w, double dx1, double dy1, double dx2, double dy2) {
    const double cx = w.geometry.earth_centre_x;
    const double cy = w.geometry.earth_centre_y;
    platform::draw_line(m, to_position(cx + dx1), to_position(cy + dy1), to_position(cx + dx2), to_position(cy + dy2));
}

// The equator (both ends measured vertically, so it is as long as the
// earth is high), the axis, and the label below the equator's left half.
void draw_equator_and_axis(platform::Machine& m, shell::State& s, World& w) {
    platform::set_foreground(m, 4);
    platform::set_line_width(m, 3);
    line_from_centre(m, w, -scale_y(s, 60), 0, scale_y(s, 60), 0);
    line_from_centre(m, w, 0, -scale_y(s, 78), 0, scale_y(s, 78));
    shell::set_logical_colour(m, s, 2);
    platform::draw_text(m, to_position(w.geometry.earth_centre_x - scale_y(s, 55)),
                        to_position(w.geometry.earth_centre_y + scale_y(s, 10)), texts(m).equator);
}

void draw_season_figure(platform::Machine& m, shell::State& s, World& w) {
    const shell::Pictures view = w.geometry.view_mode;
    platform::set_line_style(m, 1);
    if (shows_normal(view)) {
        platform::select_window(m, normal_window);
        platform::set_colours(m, 4, s.display.window_background);
        platform::set_line_width(m, 3);
        line_from_centre(m, w, -scale_x(s, 90), -scale_y(s, 40), scale_x(s, 90), scale_y(s, 40));
        draw_equator_and_axis(m, s, w);
    }
    if (view == view_both) {
        platform::select_window(m, hollow_window);
        platform::set_colours(m, 5, s.display.window_background);
        platform::set_line_width(m, 5);
        line_from_centre(m, w, -scale_x(s, 45), -scale_y(s, 20), scale_x(s, 45), scale_y(s, 20));
        draw_equator_and_axis(m, s, w);
    }
}

// The arc over the top of the earth and the two short lines at its left
// end, in the line style given.
void draw_turning_arc(platform::Machine& m, shell::State& s, World& w, int line_style) {
    platform::set_line_style(m, line_style);
    platform::set_line_width(m, 3);
    platform::set_line_ends(m, platform::end_arrow, platform::end_arrow);
    const int rx = to_position(scale_x(s, 65) * s.display.aspect_factor);
    const int ry = to_position(scale_y(s, 65));
    platform::draw_arc(m, to_position(w.geometry.earth_centre_x), to_position(w.geometry.earth_centre_y), rx, ry, 60, 120);
    platform::draw_line(m, 73, 73, 83, 63);
    platform::draw_line(m, 73, 73, 83, 73);
}

void draw_day_night_figure(platform::Machine& m, shell::State& s, World& w) {
    const shell::Pictures view = w.geometry.view_mode;
    shell::set_logical_colour(m, s, 2);
    platform::set_fill_pattern(m, 8);
    if (view == view_both) {
        platform::select_window(m, hollow_window);
        // Style 0: the Hohlwelt's arc takes the background colour.
        draw_turning_arc(m, s, w, 0);
    }
    if (shows_normal(view)) {
        platform::select_window(m, normal_window);
        draw_turning_arc(m, s, w, 1);
    }
    // The arrow ends belong to this figure; the lines of the next
    // demonstration (marks, masts, the rubber band) end square again.
    platform::set_line_ends(m, platform::end_square, platform::end_square);
}

}  // namespace

std::vector<double> day_night_fan() {
    std::vector<double> offsets;
    // Every 0.2 rad from -pi until the first offset past a quarter turn ...
    double last = -pi;
    for (int k = 0; last <= pi / 2; ++k) {
        last = -pi + 0.2 * k;
        offsets.push_back(last);
    }
    // ... then every 0.1 rad on, while the offset stays below a half turn.
    for (int j = 1;; ++j) {
        const double phi = last + 0.1 * j;
        if (phi >= pi) break;
        offsets.push_back(phi);
    }
    return offsets;
}

void demo_day_night(platform::Machine& m, shell::State& s, World& w, DayNightFigure figure) {
    if (!begin_in_normal_world(m, w)) return;
    if (figure == DayNightFigure::seasons) draw_season_figure(m, s, w);

    platform::set_line_width(m, 1);
    platform::set_line_style(m, 1);
    shell::set_logical_colour(m, s, 7);
    select_system_window(m, w.geometry.current_system);
    show_prompt(m, with_system_number(w.geometry, texts(m).place_light));
    // The light source may lie anywhere, also in the earth.
    const Point light = wait_for_click(m);
    mark_point(m, w, light);

    // A light source at the centre has no direction of its own and gets
    // angle 0; from there every ray ends at its first point in the rock,
    // whichever way it starts, like any light source inside the earth.
    w.tracers.ray_base_angle = radial_direction(w.geometry, light);
    w.tracers.x_direction = -s.display.aspect_factor;
    for (double phi : day_night_fan()) trace_ray(m, s, w, light, phi);

    show_prompt(m, texts(m).calculation_done);
    if (figure == DayNightFigure::day_and_night) draw_day_night_figure(m, s, w);
}

void demo_day_and_night(platform::Machine& m, shell::State& s, World& w) { demo_day_night(m, s, w, DayNightFigure::day_and_night); }

void demo_seasons(platform::Machine& m, shell::State& s, World& w) { demo_day_night(m, s, w, DayNightFigure::seasons); }

}  // namespace hollow
