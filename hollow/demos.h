// The demonstrations of kehrwelt's FUNKTION menu, each run to its end from
// the menu's dispatcher.
#pragma once

#include <vector>

#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace hollow {

void demo_line(platform::Machine& m, shell::State& s, World& w);           // "Linie"
void demo_ray_bundle(platform::Machine& m, shell::State& s, World& w);     // "Oberflächenbüschel"
// "Tag und Nacht" ends with the arc of the earth's turning; "Jahreszeiten"
// begins with the inclined line, the equator and the axis.
enum class DayNightFigure { day_and_night, seasons };
void demo_day_night(platform::Machine& m, shell::State& s, World& w, DayNightFigure figure);
void demo_day_and_night(platform::Machine& m, shell::State& s, World& w);  // "Tag und Nacht"
void demo_seasons(platform::Machine& m, shell::State& s, World& w);        // "Jahreszeiten"
void demo_horizon(platform::Machine& m, shell::State& s, World& w);        // "Horizont"
// The horizon's marks where a ray meets the earth and its radials have this
// background: against the Normalwelt's sky (colour 9) marks in the picture
// windows' own background would show only over the earth.
constexpr int horizon_end_mark_background = 1;
void demo_satellite(platform::Machine& m, shell::State& s, World& w);      // "Satellit"
void demo_gravity_train(platform::Machine& m, shell::State& s, World& w);  // "Gravitationszug"

// The angle offsets of the rays of "Tag und Nacht" and "Jahreszeiten", in
// the order they are traced: the full circle once from the direction
// towards the centre, twice as dense over the last quarter.
std::vector<double> day_night_fan();
// The orbit counter values (0 to 1000) at which the satellite with gravity
// is drawn, in ever larger strides.
std::vector<int> satellite_orbit_counts();

}  // namespace hollow
