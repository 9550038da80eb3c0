// The program sonnbahn, run on a machine by a front end.
#pragma once

#include "platform/machine.h"
#include "shell/program.h"

namespace sonnbahn {

int run(platform::Machine& m);
// What sonnbahn hands to the shared shell.
const shell::Program& description();

}  // namespace sonnbahn
