// The demonstrations of kehrwelt's FUNKTION menu, each run to its end from
// the menu's dispatcher.
#pragma once

#include "platform/machine.h"

namespace hollow {

void demo_line(platform::Machine& m);           // "Linie"
void demo_ray_bundle(platform::Machine& m);     // "Oberflächenbüschel"
// "Tag und Nacht" (entry 3) and "Jahreszeiten" (entry 4)
void demo_day_night(platform::Machine& m, int entry);
void demo_horizon(platform::Machine& m);        // "Horizont"
void demo_satellite(platform::Machine& m);      // "Satellit"
void demo_gravity_train(platform::Machine& m);  // "Gravitationszug"

}  // namespace hollow
