// The demonstrations of kehrwelt's FUNKTION menu, each run to its end from
// the menu's dispatcher.
#pragma once

#include <vector>

#include "hollow/world.h"
#include "platform/machine.h"

namespace hollow {

void demo_line(platform::Machine& m, World& w);           // "Linie"
void demo_ray_bundle(platform::Machine& m, World& w);     // "Oberflächenbüschel"
// "Tag und Nacht" ends with the arc of the earth's turning; "Jahreszeiten"
// begins with the inclined line, the equator and the axis.
enum class DayNightFigure { day_and_night, seasons };
void demo_day_night(platform::Machine& m, World& w, DayNightFigure figure);
void demo_day_and_night(platform::Machine& m, World& w);  // "Tag und Nacht"
void demo_seasons(platform::Machine& m, World& w);        // "Jahreszeiten"
void demo_horizon(platform::Machine& m, World& w);        // "Horizont"
void demo_satellite(platform::Machine& m, World& w);      // "Satellit"
void demo_gravity_train(platform::Machine& m, World& w);  // "Gravitationszug"

// The angle offsets of the rays of "Tag und Nacht" and "Jahreszeiten", in
// the order they are traced: the full circle once from the direction
// towards the centre, twice as dense over the last quarter.
std::vector<double> day_night_fan();
// The orbit counter values (0 to 1000) at which the satellite with gravity
// is drawn, in ever larger strides.
std::vector<int> satellite_orbit_counts();

}  // namespace hollow
