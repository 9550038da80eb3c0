// "Gravitationszug": the straight tunnel of a gravity train through the
// earth. Start and direction are given in the Normalwelt; the track is
// followed while it stays inside the earth, and its image lies outside the
// hollow sphere, on an arc of a circle through the centre.
#include "hollow/demo_steps.h"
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

using platform::to_position;

// The earth's colour in the Normalwelt: the rubber band is wiped with it.
constexpr int band_erase_colour = 3;

// Strictly outside the circle, where the Hohlwelt has its rock; a start on
// the outline is inside.
bool outside_earth(double x, double y) { return in_earth(x, y, 1); }

// A start point outside the earth is always reported; it is asked for again
// only after the last yes/no question was answered "Nein".
void pick_start(platform::Machine& m, double& x, double& y) {
    for (;;) {
        platform::select_window(m, normal_window);
        int click_x = 0;
        int click_y = 0;
        wait_for_click(m, click_x, click_y);
        x = click_x;
        y = click_y;
        if (!outside_earth(x, y)) break;
        show_prompt(m, "Ausserhalb des Erdballs!");
        if (tracers.yes_no_answer != 2) break;
    }
    mark_point(m, x, y);
}

// Whether the band from the start to the pointer is drawn. It is left out
// while the pointer lies on the line through the start at right angles to
// the direction towards the centre. A start at the centre has no such
// direction, and the test would hide the band wherever the pointer is;
// there the band shows whenever the pointer is away from the start.
bool band_shown(double x0, double y0, double x1, double y1) {
    if (at_earth_centre(x0, y0)) return x1 != x0 || y1 != y0;
    const double s = (geometry.earth_centre_x - x0) * (x1 - x0) + (geometry.earth_centre_y - y0) * (y1 - y0);
    return s != 0;
}

// The direction point: the pointer when a button is pressed, with a band
// from the start flashing towards it meanwhile.
void pick_direction(platform::Machine& m, double x0, double y0, double& x1, double& y1) {
    platform::select_window(m, normal_window);
    platform::set_line_style(m, 1);
    for (;;) {
        const platform::MouseReading mouse = platform::read_mouse(m);
        x1 = mouse.x;
        y1 = mouse.y;
        if (band_shown(x0, y0, x1, y1)) {
            const int ax = to_position(x0);
            const int ay = to_position(y0);
            platform::set_foreground(m, 15);
            platform::draw_line(m, ax, ay, mouse.x, mouse.y);
            platform::wait_ticks(m, 1);
            platform::set_colours(m, band_erase_colour, band_erase_colour);
            platform::draw_line(m, ax, ay, mouse.x, mouse.y);
        }
        if (mouse.buttons != 0) return;
    }
}

// The band may have crossed the outline and the line to the start mark.
void repair_after_band(platform::Machine& m, double x0, double y0) {
    platform::select_window(m, normal_window);
    shell::set_logical_colour(m, 2);
    const int cx = to_position(geometry.earth_centre_x);
    const int cy = to_position(geometry.earth_centre_y);
    platform::draw_ellipse(m, cx, cy, to_position(geometry.earth_outline_rx), to_position(geometry.earth_outline_ry));
    platform::set_colours(m, 0, 0);
    platform::draw_line(m, cx, cy, to_position(x0), to_position(y0));
}

}  // namespace

void demo_gravity_train(platform::Machine& m) {
    if (geometry.view_mode == 1) {
        show_prompt(m, "Funktion nicht verfügbar für Hohlwelt allein!");
        return;
    }
    show_prompt(m, "Schneller mit Taste <F1> !");
    geometry.current_system = 2;
    shell::set_logical_colour(m, 7);
    show_prompt(m, "Definiere Startpunkt in Normalwelt|im Erdinneren");
    double x0 = 0;
    double y0 = 0;
    pick_start(m, x0, y0);

    show_prompt(m, "Definiere Gleisrichtung in Normalwelt");
    double x1 = 0;
    double y1 = 0;
    pick_direction(m, x0, y0, x1, y1);
    repair_after_band(m, x0, y0);

    shell::shell_state.status_flag.clear();
    aim_line(x0, y0, x1, y1);
    shell::set_logical_colour(m, 2);
    tracers.trace_step = 0.1;
    trace_tunnel(m, x0, y0);
    show_prompt(m, "Rechnung beendet!");
}

}  // namespace hollow
