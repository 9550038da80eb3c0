// The program kehrwelt, run on a machine by a front end.
#pragma once

#include "hardcopy/hardcopy.h"
#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace kehrwelt {

// Holds the shell's state, the world and the printer settings for the run.
int run(platform::Machine& m);
// What kehrwelt hands to the shared shell, working on the world w and
// printing with the settings in printer.
shell::Program description(hollow::World& w, hardcopy::Hardcopy& printer);

}  // namespace kehrwelt
