// The program sonnbahn, run on a machine by a front end.
#pragma once

#include "platform/machine.h"
#include "shell/program.h"
#include "solar/views.h"

namespace sonnbahn {

int run(platform::Machine& m);
// What sonnbahn hands to the shared shell, working on the model s.
shell::Program description(solar::SolarSystem& s);

}  // namespace sonnbahn
