// FUNKTION "Linie": a shot or light beam, a straight line from a start point
// in the Normalwelt, followed until it meets the earth; beside it its image
// in the Hohlwelt, an arc through the earth's centre.
#include <string>

#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/worlds.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"

namespace hollow {

namespace {

// A start point in the rock is refused only after the last yes-or-no
// question was answered "Nein"; otherwise it is taken, and the line ends at
// its first point.
void pick_start_point(platform::Machine& m, double& x0, double& y0) {
    for (;;) {
        platform::select_window(m, normal_window);
        int x = 0;
        int y = 0;
        wait_for_click(m, x, y);
        x0 = x;
        y0 = y;
        if (!in_earth(x0, y0, 2)) break;
        show_prompt(m, "Im Erdball");
        if (tracers.yes_no_answer != 2) break;
    }
    mark_point(m, x0, y0);
}

// The rubber band from the start point follows the mouse until a button is
// pressed. It is not drawn while the mouse lies on the line through the
// start point square to the way towards the centre.
void pick_direction(platform::Machine& m, double x0, double y0, double& x1, double& y1) {
    platform::select_window(m, normal_window);
    platform::set_line_style(m, 1);
    const int background = shell::display.window_background;
    const int sx = platform::to_position(x0);
    const int sy = platform::to_position(y0);
    for (;;) {
        const platform::MouseReading at = platform::read_mouse(m);
        x1 = at.x;
        y1 = at.y;
        const double s = (geometry.earth_centre_x - x0) * (x1 - x0) + (geometry.earth_centre_y - y0) * (y1 - y0);
        if (s != 0) {
            platform::set_foreground(m, 15);
            platform::draw_line(m, sx, sy, at.x, at.y);
            platform::wait_ticks(m, 1);
            platform::set_colours(m, background, background);
            platform::draw_line(m, sx, sy, at.x, at.y);
        }
        if (at.buttons != 0) return;
    }
}

// The rubber band erases what it crossed in the window's background: the
// earth's outline and the start point's line from the centre are drawn again.
void repair_after_rubber_band(platform::Machine& m, double x0, double y0) {
    shell::set_logical_colour(m, 2);
    platform::draw_ellipse(m, platform::to_position(geometry.earth_centre_x),
                           platform::to_position(geometry.earth_centre_y),
                           platform::to_position(geometry.earth_outline_rx),
                           platform::to_position(geometry.earth_outline_ry));
    platform::set_colours(m, 0, 0);
    draw_segment(m, geometry.earth_centre_x, geometry.earth_centre_y, x0, y0);
}

}  // namespace

void demo_line(platform::Machine& m) {
    if (geometry.view_mode == 1) {
        show_prompt(m, "Funktion nicht verfügbar für Hohlwelt allein!");
        return;
    }
    show_prompt(m, "Schneller mit Taste <F1> !");
    // The line is always defined in the Normalwelt.
    geometry.current_system = 2;
    shell::set_logical_colour(m, 7);
    show_prompt(m, "Definiere Startpunkt in Normalwelt");
    double x0 = 0;
    double y0 = 0;
    pick_start_point(m, x0, y0);

    show_prompt(m, "Definiere Schussrichtung in Normalwelt");
    double x1 = 0;
    double y1 = 0;
    pick_direction(m, x0, y0, x1, y1);
    repair_after_rubber_band(m, x0, y0);

    shell::shell_state.status_flag.clear();
    aim_line(x0, y0, x1, y1);
    shell::set_logical_colour(m, 2);
    tracers.trace_step = 0.1;
    trace_line(m, x0, y0);
    show_prompt(m, "Rechnung beendet!");
}

}  // namespace hollow
