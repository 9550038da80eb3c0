// "Gravitationszug": the straight tunnel of a gravity train through the
// earth. Start and direction are given in the Normalwelt; the track is
// followed while it stays inside the earth, and its image lies outside the
// hollow sphere, on an arc of a circle through the centre.
#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/world.h"
#include "shell/state.h"

namespace hollow {

namespace {

// Strictly outside the circle, where the Hohlwelt has its rock; a start on
// the outline is inside.
bool outside_earth(const Geometry& g, Point p) { return in_earth(g, p, system_hollow); }

// The earth's colour in the Normalwelt: the rubber band is wiped with it.
int earth_colour(const shell::State&) { return 3; }

constexpr StraightPath tunnel{
    .start_prompt = &Texts::tunnel_start,
    .misplaced = outside_earth,
    .misplaced_message = &Texts::tunnel_outside,
    .direction_prompt = &Texts::tunnel_direction,
    .band_erase_colour = earth_colour,
    .trace = trace_tunnel,
};

}  // namespace

void demo_gravity_train(platform::Machine& m, shell::State& s, World& w) { demo_straight_path(m, s, w, tunnel); }

}  // namespace hollow
