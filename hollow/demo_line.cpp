// FUNKTION "Linie": a shot or light beam, a straight line from a start point
// in the Normalwelt, followed until it meets the earth; beside it its image
// in the Hohlwelt, an arc through the earth's centre.
#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/world.h"
#include "shell/display.h"
#include "shell/state.h"

namespace hollow {

namespace {

// A shot starts in the air; a start in the rock ends it at its first point.
bool in_normal_rock(const Geometry& g, Point p) { return in_earth(g, p, system_normal); }

// The band is wiped in the sky's colour.
int sky_colour(const shell::State& s) { return s.display.window_background; }

constexpr StraightPath shot{
    .start_prompt = &Texts::line_start,
    .misplaced = in_normal_rock,
    .misplaced_message = &Texts::line_in_rock,
    .direction_prompt = &Texts::line_direction,
    .band_erase_colour = sky_colour,
    .trace = trace_line,
};

}  // namespace

// The line is always defined in the Normalwelt.
void demo_line(platform::Machine& m, shell::State& s, World& w) { demo_straight_path(m, s, w, shot); }

}  // namespace hollow
