// The program sonnbahn, run on a machine by a front end.
#pragma once

#include "hardcopy/hardcopy.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "solar/views.h"

namespace sonnbahn {

// Holds the shell's state, the model and the printer settings for the run.
int run(platform::Machine& m);
// What sonnbahn hands to the shared shell, working on the model sys and
// printing with the settings in printer.
shell::Program description(solar::SolarSystem& sys, hardcopy::Hardcopy& printer);

}  // namespace sonnbahn
