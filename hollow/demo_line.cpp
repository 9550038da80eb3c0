// FUNKTION "Linie": a shot or light beam, a straight line from a start point
// in the Normalwelt, followed until it meets the earth; beside it its image
// in the Hohlwelt, an arc through the earth's centre.
#include <string>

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

// A shot starts in the air; a start in the rock ends it at its first point.
bool in_normal_rock(double x, double y) { return in_earth(x, y, 2); }

}  // namespace

void demo_line(platform::Machine& m) {
    // The line is always defined in the Normalwelt.
    if (!begin_in_normal_world(m)) return;
    shell::set_logical_colour(m, 7);
    show_prompt(m, "Definiere Startpunkt in Normalwelt");
    double x0 = 0;
    double y0 = 0;
    pick_line_start(m, in_normal_rock, "Im Erdball", x0, y0);

    show_prompt(m, "Definiere Schussrichtung in Normalwelt");
    double x1 = 0;
    double y1 = 0;
    // The band is wiped in the sky's colour.
    pick_direction(m, x0, y0, shell::display.window_background, x1, y1);
    repair_after_band(m, x0, y0);

    aim_line(x0, y0, x1, y1);
    shell::set_logical_colour(m, 2);
    tracers.trace_step = 0.1;
    trace_line(m, x0, y0);
    show_prompt(m, "Rechnung beendet!");
}

}  // namespace hollow
