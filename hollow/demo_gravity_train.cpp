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

// The earth's colour in the Normalwelt: the rubber band is wiped with it.
constexpr int band_erase_colour = 3;

// Strictly outside the circle, where the Hohlwelt has its rock; a start on
// the outline is inside.
bool outside_earth(double x, double y) { return in_earth(x, y, 1); }

}  // namespace

void demo_gravity_train(platform::Machine& m) {
    if (!begin_in_normal_world(m)) return;
    shell::set_logical_colour(m, 7);
    show_prompt(m, "Definiere Startpunkt in Normalwelt|im Erdinneren");
    double x0 = 0;
    double y0 = 0;
    pick_line_start(m, outside_earth, "Ausserhalb des Erdballs!", x0, y0);

    show_prompt(m, "Definiere Gleisrichtung in Normalwelt");
    double x1 = 0;
    double y1 = 0;
    pick_direction(m, x0, y0, band_erase_colour, x1, y1);
    repair_after_band(m, x0, y0);

    aim_line(x0, y0, x1, y1);
    shell::set_logical_colour(m, 2);
    tracers.trace_step = 0.1;
    trace_tunnel(m, x0, y0);
    show_prompt(m, "Rechnung beendet!");
}

}  // namespace hollow
