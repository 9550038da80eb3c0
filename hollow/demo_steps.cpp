// The small steps several demonstrations take in the same way: prompting
// with the system's number, picking a point, finding its Normalwelt place.
#include "hollow/demo_steps.h"

#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/state.h"

namespace hollow {

// Callers return at once on false, before anything is picked or drawn. On true, current_system is
// the Normalwelt, which with_system_number and select_system_window then work from.
bool begin_in_normal_world(platform::Machine& m, World& w) {
    if (w.geometry.view_mode == view_hollow_only) {
        show_prompt(m, texts(m).not_for_hollow_alone);
        return false;
    }
    show_prompt(m, texts(m).faster_hint);
    w.geometry.current_system = system_normal;
    return true;
}

// The number is joined on without a separator, so any space has to come with the text.
std::string with_system_number(const Geometry& g, const std::string& text) {
    return text + std::to_string(system_number(g.current_system));
}

// An exact comparison: a point even a fraction of a dot away does not count as the centre.
bool at_earth_centre(const Geometry& g, Point p) {
    return p.x == g.earth_centre_x && p.y == g.earth_centre_y;
}

Point pick_point_outside_rock(platform::Machine& m, World& w, const std::string& refusal) {
    const shell::Pictures system = w.geometry.current_system;
    Point click;
    for (;;) {
        select_system_window(m, system);
        click = wait_for_click(m);
        // The centre is free space in the Hohlwelt, so in_earth lets it through, but its inversion
        // would lie infinitely far away and normal_point could give no usable place for it.
        const bool hollow_centre = system == system_hollow && at_earth_centre(w.geometry, click);
        if (!in_earth(w.geometry, click, system) && !hollow_centre) break;
        show_prompt(m, refusal);
    }
    mark_point(m, w, click);
    return click;
}

// Inversion in a circle is its own inverse, so the same call leads from the Hohlwelt back to the
// Normalwelt.
Point normal_point(const Geometry& g, Point p, shell::Pictures system) { return system == system_hollow ? invert_point(g, p) : p; }

namespace {

bool band_shown(const Geometry& g, Point start, Point pointer) {
    const auto [x0, y0] = start;
    const auto [x1, y1] = pointer;
    // From the centre the vector to the centre is zero, and the product below would hide the band
    // for every pointer position.
    if (at_earth_centre(g, start)) return x1 != x0 || y1 != y0;
    // Dot product of start-to-centre and start-to-pointer; it is 0 at the start itself and at
    // right angles to the radial. With centre (100,100) and start (100,50), pointer (140,50) gives
    // 0 and no band, (140,60) gives 500.
    const double s = (g.earth_centre_x - x0) * (x1 - x0) + (g.earth_centre_y - y0) * (y1 - y0);
    return s != 0;
}

}  // namespace

Point pick_line_start(platform::Machine& m, World& w, bool (*misplaced)(const Geometry& g, Point p),
                      const char* message) {
    Point click;
    for (;;) {
        platform::select_window(m, normal_window);
        click = wait_for_click(m);
        if (!misplaced(w.geometry, click)) break;
        show_prompt(m, message);
        // No question is asked here: the answer is whatever w.tracers last stored. Only a "no"
        // repeats the pick; otherwise the misplaced point is kept after the message.
        if (w.tracers.yes_no_answer != YesNo::no) break;
    }
    mark_point(m, w, click);
    return click;
}

Point pick_direction(platform::Machine& m, World& w, Point start, int erase_colour) {
    platform::select_window(m, normal_window);
    platform::set_line_style(m, 1);
    const int ax = platform::to_position(start.x);
    const int ay = platform::to_position(start.y);
    for (;;) {
        const platform::MouseReading mouse = platform::read_mouse(m);
        const Point pointer{static_cast<double>(mouse.x), static_cast<double>(mouse.y)};
        if (band_shown(w.geometry, start, pointer)) {
            platform::set_foreground(m, 15);
            platform::draw_line(m, ax, ay, mouse.x, mouse.y);
            // Keeps the band visible for a tick before it is wiped.
            platform::wait_ticks(m, 1);
            platform::set_colours(m, erase_colour, erase_colour);
            platform::draw_line(m, ax, ay, mouse.x, mouse.y);
        }
        // Tested after the wiping, so no band is left on the screen when the pointer is returned.
        if (mouse.buttons != 0) return pointer;
    }
}

// Wiping the band paints over what lay beneath it, so the earth's outline and the line from centre
// to start are drawn again.
void repair_after_band(platform::Machine& m, shell::State& s, World& w, Point start) {
    platform::select_window(m, normal_window);
    shell::set_logical_colour(m, s, 2);
    platform::draw_ellipse(m, platform::to_position(w.geometry.earth_centre_x),
                           platform::to_position(w.geometry.earth_centre_y),
                           platform::to_position(w.geometry.earth_outline_rx),
                           platform::to_position(w.geometry.earth_outline_ry));
    platform::set_colours(m, 0, 0);
    draw_segment(m, w.geometry.earth_centre_x, w.geometry.earth_centre_y, start.x, start.y);
}

void demo_straight_path(platform::Machine& m, shell::State& s, World& w, const StraightPath& path) {
    if (!begin_in_normal_world(m, w)) return;
    shell::set_logical_colour(m, s, 7);
    show_prompt(m, texts(m).*path.start_prompt);
    const Point start = pick_line_start(m, w, path.misplaced, texts(m).*path.misplaced_message);

    show_prompt(m, texts(m).*path.direction_prompt);
    const Point through = pick_direction(m, w, start, path.band_erase_colour(s));
    repair_after_band(m, s, w, start);

    // path.trace is handed only the start; the direction has to reach it through w, so aiming
    // comes first.
    aim_line(s, w, start, through);
    // repair_after_band leaves colour 0 set.
    shell::set_logical_colour(m, s, 2);
    w.tracers.trace_step = 0.1;
    path.trace(m, s, w, start);
    show_prompt(m, texts(m).calculation_done);
}

}  // namespace hollow
