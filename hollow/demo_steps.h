// Steps several demonstrations share: a prompt that names the system in use,
// a point picked outside the rock, and a picked point's place in the
// Normalwelt, where the tracers run.
#pragma once

#include <string>

#include "platform/machine.h"

namespace hollow {

// A prompt that ends in "System " with current_system's number after it.
std::string with_system_number(const std::string& text);

// Whether (x, y) is exactly the earth centre, which has no image.
bool at_earth_centre(double x, double y);

// Clicks in the window of current_system until one lies outside that
// system's rock, each refused click answered with the message refusal; the
// accepted point is marked. The centre of the Hohlwelt is refused the same
// way: its image would lie infinitely far out in the Normalwelt, and it has
// no direction to the surface.
void pick_point_outside_rock(platform::Machine& m, const std::string& refusal, double& x, double& y);

// The Normalwelt point of a point placed in system: its image when placed in
// the Hohlwelt, the point itself otherwise.
void normal_point(double x, double y, int system, double& nx, double& ny);

}  // namespace hollow
