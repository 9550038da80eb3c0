// The program kehrwelt, run on a machine by a front end.
#pragma once

#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace kehrwelt {

int run(platform::Machine& m);
// What kehrwelt hands to the shared shell, working on the world w.
shell::Program description(hollow::World& w);

}  // namespace kehrwelt
