// The program kehrwelt, run on a machine by a front end.
#pragma once

#include "platform/machine.h"
#include "shell/program.h"

namespace kehrwelt {

int run(platform::Machine& m);
// What kehrwelt hands to the shared shell.
const shell::Program& description();

}  // namespace kehrwelt
